// SPDX-License-Identifier: MIT
/* Times programs to their windows on an X server, from the events themselves
 * rather than by polling.
 *
 *   map-timer start -- PROGRAM [ARG...]
 *       Starts PROGRAM, waits for its first top-level window to be mapped,
 *       waits 300 ms more, then prints "map_ms=<exec to map> hwm_kb=<peak
 *       resident memory>" and kills it.
 *   map-timer watch
 *       Prints "map <window> <width> <height> <monotonic seconds>" for each
 *       top-level window mapped from now on, one line at a time.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

static Display *open_root(void)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "map-timer: cannot open the display\n");
        exit(2);
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    return dpy;
}

/* The next top-level map, or 0 when `deadline` passes first. */
static Window next_map(Display *dpy, double deadline)
{
    int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect)
                return ev.xmap.window;
        }
        double left = deadline - now();
        if (left <= 0)
            return 0;
        struct timeval tv = {(time_t)left, (suseconds_t)((left - (time_t)left) * 1e6)};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
}

static long status_kb(pid_t pid, const char *field)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    long kb = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, strlen(field)) == 0)
            kb = strtol(line + strlen(field) + 1, NULL, 10);
    fclose(f);
    return kb;
}

static int start(char **argv)
{
    Display *dpy = open_root();
    double t0 = now();
    pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[0], argv);
        _exit(127);
    }
    Window w = next_map(dpy, t0 + 20);
    double mapped = now();
    int status = 0;
    if (w) {
        usleep(300000);
        printf("map_ms=%.3f hwm_kb=%ld\n", (mapped - t0) * 1000.0, status_kb(pid, "VmHWM:"));
    } else {
        fprintf(stderr, "map-timer: no window within 20 s\n");
        status = 1;
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    return status;
}

static int watch(void)
{
    Display *dpy = open_root();
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        Window w = next_map(dpy, now() + 3600);
        double t = now();
        if (!w)
            continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, w, &a))
            continue;
        printf("map 0x%lx %d %d %.6f\n", (unsigned long)w, a.width, a.height, t);
        fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    if (argc >= 4 && strcmp(argv[1], "start") == 0 && strcmp(argv[2], "--") == 0)
        return start(argv + 3);
    if (argc == 2 && strcmp(argv[1], "watch") == 0)
        return watch();
    fprintf(stderr, "usage: map-timer start -- PROGRAM [ARG...] | map-timer watch\n");
    return 2;
}
