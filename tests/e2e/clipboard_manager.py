# SPDX-License-Identifier: MIT
"""Stands in for a desktop's clipboard manager, as the freedesktop.org
clipboard-manager convention describes one: it owns the CLIPBOARD_MANAGER
selection; when a program that owns the clipboard is about to end it asks the
manager to SAVE_TARGETS, and the manager fetches the clipboard's text, answers,
and from then on owns the clipboard itself and serves what it saved.

Run with the system's python3 (it needs python3-xlib):
    python3 clipboard_manager.py RECORD
It prints "ready" once it owns CLIPBOARD_MANAGER, writes each text it saves
to RECORD (UTF-8), and runs until it is ended.
"""

import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main():
    record = sys.argv[1]
    d = display.Display()
    atom = lambda name: d.intern_atom(name)
    manager, clipboard = atom("CLIPBOARD_MANAGER"), atom("CLIPBOARD")
    save_targets, targets, utf8 = atom("SAVE_TARGETS"), atom("TARGETS"), atom("UTF8_STRING")
    incoming = atom("VX_SAVED")
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
    window.set_selection_owner(manager, X.CurrentTime)
    if d.get_selection_owner(manager) != window:
        print("could not own CLIPBOARD_MANAGER", file=sys.stderr)
        return 1
    print("ready", flush=True)
    saved = None

    def answer(request, prop):
        reply = event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                      target=request.target, property=prop)
        request.requestor.send_event(reply)
        d.flush()

    def fetch_clipboard():
        """The clipboard's text, from its owner, as UTF-8 bytes (None if refused)."""
        window.convert_selection(clipboard, utf8, incoming, X.CurrentTime)
        d.flush()
        while True:
            e = d.next_event()
            if e.type == X.SelectionNotify and e.requestor == window:
                break
        if e.property == X.NONE:
            return None
        prop = window.get_full_property(incoming, X.AnyPropertyType)
        window.delete_property(incoming)
        return bytes(prop.value) if prop is not None else None

    while True:
        e = d.next_event()
        if e.type != X.SelectionRequest:
            continue
        if e.selection == manager and e.target == save_targets:
            saved = fetch_clipboard()
            if saved is not None:
                with open(record, "wb") as f:
                    f.write(saved)
                window.set_selection_owner(clipboard, X.CurrentTime)
            answer(e, e.property if saved is not None else X.NONE)
        elif e.selection == clipboard and saved is not None and e.target in (utf8, Xatom.STRING, targets):
            if e.target == targets:
                e.requestor.change_property(e.property, Xatom.ATOM, 32, [targets, utf8, Xatom.STRING])
            elif e.target == utf8:
                e.requestor.change_property(e.property, utf8, 8, saved)
            else:
                e.requestor.change_property(e.property, Xatom.STRING, 8,
                                            saved.decode("utf-8").encode("latin-1", "replace"))
            answer(e, e.property)
        else:
            answer(e, X.NONE)


if __name__ == "__main__":
    sys.exit(main())
