"""What a screen reader reads of the running Settings program, through the
desktop's accessibility bus (AT-SPI), and what it is told as the user works.

Run by Accessibility.sh once the program shows its three popups. Prints the
tree it read; exits non-zero, naming the first thing that is not as expected.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "tessaline-settings"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_app(seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP:
                return app
        time.sleep(0.2)
    fail("the program is not on the accessibility bus")


def walk(node, depth=0, out=None):
    if out is None:
        out = []
    out.append((depth, node))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)
    return out


def describe(node):
    return "[%s] %r %r" % (node.getRoleName(), node.name, node.description)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def key(window_name, *keys):
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                         capture_output=True, text=True).stdout.split()
    if not wid:
        fail("no window " + window_name)
    subprocess.run(["xdotool", "windowactivate", "--sync", wid[0]], check=True)
    for k in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
        time.sleep(0.2)


def check_tree(app):
    nodes = walk(app)
    for depth, node in nodes:
        print("  " * depth + describe(node))
    seen = [n for _, n in nodes if showing(n)]

    def having(role, name=None):
        return [n for n in seen if n.getRoleName() == role and (name is None or n.name == name)]

    if not having("frame", "Setup"):
        fail("no frame named Setup")
    if not having("label", "Tessaline Series Settings Program"):
        fail("the heading is not a label")
    photo = having("image", "Board photograph")
    if len(photo) != 1:
        fail("no image named Board photograph")
    circles = [photo[0].getChildAtIndex(i) for i in range(photo[0].childCount)]
    names = [c.name for c in circles if c.getRoleName() == "push button"]
    if names != ["CPU Type Selection", "mPCIe / mSATA Selection", "Wireless Disable"]:
        fail("the circles read %r" % names)
    switches = sorted(n.description for n in having("image", "DIP switch"))
    expected = sorted(["lever 1 OFF, lever 2 OFF", "lever 1 ON, lever 2 ON",
                       "lever 1 OFF, lever 2 OFF, lever 3 OFF, lever 4 OFF"])
    if switches != expected:
        fail("the switch drawings read %r" % switches)
    radios = [n.name for n in having("radio button")]
    for name in ["Type 1 PCIe/104 Stack", "Type 2 PCIe/104 Stack", "mPCIe", "mSATA"]:
        if name not in radios:
            fail("no radio button %r (radio buttons: %r)" % (name, radios))
    if having("check box", "Type 1 PCIe/104 Stack"):
        fail("a radio choice reads as a check box")
    # The help window (hidden now) reads as its text.
    helps = [n for _, n in nodes if n.getRoleName() == "frame" and n.name == "Instructions for Settings utility"]
    if not helps:
        fail("no help window")
    texts = [n for _, n in walk(helps[0]) if n.getRoleName() == "text"]
    body = texts[0].queryText().getText(0, -1) if texts else ""
    if not body.startswith("Quorvel Tessaline Series Settings Program") or "Note:" not in body:
        fail("the help window's text reads %r" % body[:80])
    labels = [n.name for n in having("label")]
    for name in ["USB & CPU TYPE SELECTION", "USB0", "TYPE2", "SLT1", "WIRELESS DISABLE"]:
        if name not in labels:
            fail("no label %r (labels: %r)" % (name, labels))


def check_announcements():
    told = []

    def heard(event):
        source = event.source
        told.append((event.type, source.getRoleName(), source.name, source.description))

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-description",
                                           "object:state-changed:focused")
    pump(0.5)
    del told[:]
    # Type 2 chosen by keyboard in the stack-type popup moves its lever 2:
    # the drawing tells its new description once, and the choice that took
    # the keyboard carries the levers for a screen reader to say.
    key("^CPU Type Selection$", "Down")
    pump(1.5)
    described = [t for t in told if t[0].startswith("object:property-change:accessible-description")]
    moved = [t for t in described if t[1] == "image"]
    if len(moved) != 1 or moved[0][3] != "lever 1 OFF, lever 2 ON":
        fail("moving the stack lever was announced as %r" % described)
    carried = [t for t in described if t[1] == "radio button" and t[2] == "Type 2 PCIe/104 Stack"]
    if not carried or carried[-1][3] != "lever 1 OFF, lever 2 ON":
        fail("the chosen Type 2 does not carry the levers: %r" % described)
    # Tab on the main window: a circle takes the focus and says so.
    del told[:]
    key("^Setup$", "Tab")
    pump(1.0)
    focused = [t for t in told if t[0] == "object:state-changed:focused" and t[1] == "push button"]
    if not focused:
        fail("no circle was announced as focused: %r" % told)
    print("announced: %r, %r" % (moved[0], focused[-1]))


def main():
    app = find_app()
    check_tree(app)
    check_announcements()
    print("PASS")


main()
