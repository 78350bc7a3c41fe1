# SPDX-License-Identifier: MIT
"""What a screen reader sees of the running program, through the desktop's
accessibility bus (AT-SPI), as Orca reads it. Run with Debian's python3,
which carries pyatspi, inside the test's D-Bus session:

    atspi_client.py wake                 start the accessibility bus and registry
    atspi_client.py tree APP             print the program's controls as JSON lines
    atspi_client.py press APP NAME ROLE  run the press action of that control

Exit status 3 means the accessibility bus could not be reached.
"""

import json
import sys
import time


def connect():
    try:
        import pyatspi
    except ImportError as error:
        print(f"pyatspi cannot be imported: {error}", file=sys.stderr)
        sys.exit(4)
    try:
        return pyatspi, pyatspi.Registry.getDesktop(0)
    except Exception as error:  # the bus or the registry is not there
        print(f"the accessibility bus cannot be reached: {error}", file=sys.stderr)
        sys.exit(3)


def find_app(desktop, name, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    print(f"no application named {name!r} on the accessibility bus", file=sys.stderr)
    sys.exit(5)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def describe(pyatspi, node):
    states = node.getState()
    actions = []
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return {
        "name": node.name,
        "role": node.getRoleName(),
        "description": node.description,
        "actions": actions,
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
    }


def main(argv):
    pyatspi, desktop = connect()
    if argv[1] == "wake":
        print(desktop.childCount)
        return 0
    app = find_app(desktop, argv[2])
    if argv[1] == "tree":
        for node in walk(app):
            print(json.dumps(describe(pyatspi, node)))
        return 0
    if argv[1] == "press":
        name, role = argv[3], argv[4]
        for node in walk(app):
            if node.name == name and node.getRoleName() == role:
                action = node.queryAction()
                names = [action.getName(i).lower() for i in range(action.nActions)]
                index = next(i for i, n in enumerate(names) if n in ("press", "click"))
                print(json.dumps(describe(pyatspi, node)))
                return 0 if action.doAction(index) else 6
        print(f"no {role} named {name!r}", file=sys.stderr)
        return 5
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
