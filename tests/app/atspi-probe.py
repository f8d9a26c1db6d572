"""Reads the running timer over AT-SPI as a screen reader would and checks
that every control can be found by role and name, and read."""
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED = [
    # role, name, description (None: not checked)
    ("label", "残りの時間", None),
    ("label", "00", "時"),
    ("label", "00", "分"),
    ("label", "00", "秒"),
    ("label", "00", "1/100秒"),
    ("push button", "Start(Z)", "カウント開始"),
    ("push button", "Stop(X)", "止める"),
    ("push button", "三分(3)", "三分にセット"),
    ("push button", "五分(5)", "五分にセット"),
    ("text", "時", None),
    ("text", "分", None),
    ("text", "秒", None),
    ("spin button", "時", None),
    ("spin button", "分", None),
    ("spin button", "秒", None),
]


def find_application(seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Quorvel":
                return app
        time.sleep(0.2)
    return None


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def main():
    app = find_application(30)
    if app is None:
        print("FAIL: no application named Quorvel on the accessibility bus")
        return 1
    seen = [(n.getRoleName(), n.name, n.description, n) for n in nodes(app)]
    failures = 0
    for role, name, description in EXPECTED:
        matches = [s for s in seen if s[0] == role and s[1] == name and (description is None or s[2] == description)]
        if not matches:
            print(f"FAIL: no {role} named {name!r}" + (f" described {description!r}" if description else ""))
            failures += 1
            continue
        seen.remove(matches[0])
        if role == "text":
            text = matches[0][3].queryText()
            content = text.getText(0, text.characterCount)
            print(f"{role} {name!r} reads {content!r}")
            if content != "0":
                print(f"FAIL: entry box {name!r} reads {content!r}, not '0'")
                failures += 1
        else:
            print(f"{role} {name!r} found")
    failures += count_heard(app, seen_labels(app))
    return 1 if failures else 0


def seen_labels(app):
    return {n.description: n for n in nodes(app) if n.getRoleName() == "label" and n.description}


def count_heard(app, labels):
    """Starts a three-second count through the screen reader's own means
    (the seconds box written, Start pressed) and listens for a second: the
    digits that change are told, those that stay are not."""
    renamed = {}

    def heard(event):
        for description, label in labels.items():
            if event.source == label:
                renamed[description] = renamed.get(description, 0) + 1

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    boxes = [n for n in nodes(app) if n.getRoleName() == "text" and n.name == "秒"]
    start = [n for n in nodes(app) if n.getRoleName() == "push button" and n.name == "Start(Z)"]
    boxes[0].queryEditableText().setTextContents("3")
    start[0].queryAction().doAction(0)
    GLib.timeout_add(1000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, "object:property-change:accessible-name")
    print(f"while counting for a second, name changes heard: {renamed}")
    failures = 0
    if renamed.get("1/100秒", 0) < 20:
        print("FAIL: the hundredths' changes were not told while counting")
        failures += 1
    if renamed.get("時", 0) != 0:
        print("FAIL: the hours were told a change although they stayed 00")
        failures += 1
    return failures


if __name__ == "__main__":
    sys.exit(main())
