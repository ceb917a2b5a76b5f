"""A plain application window for the test desktop.

Prints "ready <window id>" once it is mapped, then "press <button> <root x>
<root y>" for every button press and "key <keycode>" for every key press it
receives. With --focus it takes the input focus, like the application a
presenter types into. Runs until killed.
"""

import argparse
import sys

from Xlib import X, Xatom, Xutil, display as xdisplay


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", required=True)
    parser.add_argument("--geometry", required=True, help="WxH+X+Y")
    parser.add_argument("--colour", default="808080", help="RRGGBB")
    parser.add_argument("--focus", action="store_true")
    parser.add_argument("--class", dest="wm_class", default="tovik-test,TovikTest",
                        help="INSTANCE,CLASS for WM_CLASS")
    args = parser.parse_args()

    size, x, y = args.geometry.split("+")
    width, height = (int(v) for v in size.split("x"))
    x, y = int(x), int(y)

    d = xdisplay.Display()
    screen = d.screen()
    window = screen.root.create_window(
        x, y, width, height, 0, screen.root_depth,
        background_pixel=int(args.colour, 16),
        # Keys are read like an editor would: the X server passes keys on to
        # listen-only recorders only when it writes to some client anyway.
        event_mask=(X.ButtonPressMask | X.KeyPressMask | X.KeyReleaseMask
                    | X.StructureNotifyMask | X.ExposureMask))
    window.set_wm_name(args.name)
    window.change_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"), 8,
                           args.name.encode())
    window.set_wm_class(*args.wm_class.split(",", 1))
    # A user-given position: the window manager keeps it instead of placing it.
    window.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize | Xutil.PMinSize,
                               x=x, y=y, width=width, height=height,
                               min_width=width, min_height=height)
    window.set_wm_hints(flags=Xutil.InputHint, input=1)
    window.change_property(d.intern_atom("WM_PROTOCOLS"), Xatom.ATOM, 32,
                           [d.intern_atom("WM_DELETE_WINDOW")])
    window.map()

    ready = False
    while True:
        event = d.next_event()
        # Exposed means viewable: only then can it take the focus.
        if event.type == X.Expose and not ready:
            if args.focus:
                window.set_input_focus(X.RevertToParent, X.CurrentTime)
                d.sync()
            ready = True
            print(f"ready {window.id}", flush=True)
        elif event.type == X.ButtonPress:
            print(f"press {event.detail} {event.root_x} {event.root_y}", flush=True)
        elif event.type == X.KeyPress:
            print(f"key {event.detail}", flush=True)
        elif event.type == X.ClientMessage:
            return 0


if __name__ == "__main__":
    sys.exit(main())
