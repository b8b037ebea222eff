#!/usr/bin/python3
"""Walks the real emberpot's first-run pages over the accessibility bus, as a screen reader
meets them: a fresh home on a private X server and session bus, Continue or Skip on each page.

usage: walk-onboarding.py EMBERPOT_BINARY   (exit 77: a tool it needs is not installed)
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 120  # seconds for any one thing to appear; a loaded machine can be slow

FOREIGN = ["Other app", "Don’t Allow", "would like to access", "wants access to control",
           "Needs Accessibility", "rise above the tile", "System Settings"]
TITLES = ["Let Emberpot catch the Delete key", "Add “Feed to Emberpot” to your file manager",
          "Let Emberpot see your files"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def wait_for(what, condition, timeout=TIMEOUT):
    """Polls `condition` until it gives something true; fails the walk after `timeout`."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Exception as error:  # a node can vanish while the tree is read
            value = None
            last = error
        if value:
            return value
        if time.monotonic() > end:
            raise SystemExit("FAIL: timed out waiting for %s%s" %
                             (what, " (%s)" % last if "last" in locals() else ""))
        time.sleep(0.1)


def start_x_server(environment):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=[write_end], env=environment,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise SystemExit("FAIL: Xvfb gave no display")
    return server, ":" + number


def start_bus(environment):
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=environment, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise SystemExit("FAIL: dbus-daemon gave no address")
    return bus, address


def texts(node, shown_only):
    """Every name, description and text of `node` and what is under it."""
    out = []
    stack = [node]
    while stack:
        item = stack.pop()
        if item is None:
            continue
        if shown_only and not item.getState().contains(pyatspi.STATE_SHOWING):
            continue
        out += [item.name or "", item.description or ""]
        try:
            text = item.queryText()
            out.append(text.getText(0, text.characterCount))
        except NotImplementedError:
            pass
        stack += [item.getChildAtIndex(i) for i in range(item.childCount)]
    return [t for t in out if t]


def find(node, predicate):
    stack = [node]
    while stack:
        item = stack.pop()
        if item is None:
            continue
        if predicate(item):
            return item
        stack += [item.getChildAtIndex(i) for i in range(item.childCount)]
    return None


def shown(item):
    return item.getState().contains(pyatspi.STATE_SHOWING)


def button(window, name):
    return find(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name and shown(n))


def press(window, name):
    target = wait_for("the button " + name, lambda: button(window, name))
    action = target.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "SetFocus") and action.getName(i) != "SetFocus":
            action.doAction(i)
            return
    action.doAction(0)


def title_shown(window):
    shown_texts = texts(window, True)
    return next((t for t in TITLES + ["Ready", "Welcome to Emberpot"] if t in shown_texts), None)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    binary = sys.argv[1]
    for tool in ["Xvfb", "dbus-daemon"]:
        if not shutil.which(tool):
            print("SKIP:", tool, "is not installed")
            return SKIP
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        print("SKIP: at-spi2-core is not installed")
        return SKIP
    if importlib.util.find_spec("pyatspi") is None:
        print("SKIP: python3-pyatspi is not installed")
        return SKIP

    home = tempfile.mkdtemp(prefix="emberpot-walk-")
    runtime = os.path.join(home, "runtime")
    os.mkdir(runtime, 0o700)
    # Documents is there, Desktop is not: a fresh home as many are.
    os.mkdir(os.path.join(home, "Documents"))
    os.mkdir(os.path.join(home, "Downloads"))
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    environment.update(HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
                       XDG_CACHE_HOME=home + "/.cache", XDG_STATE_HOME=home + "/.local/state",
                       XDG_RUNTIME_DIR=runtime, XDG_SESSION_TYPE="x11", QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       GTK_MODULES="", NO_AT_BRIDGE="0")
    children = []
    try:
        server, display = start_x_server(environment)
        children.append(server)
        bus, address = start_bus(environment)
        children.append(bus)
        environment.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address)
        # pyatspi finds the accessibility bus through the session bus it is given.
        os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        global pyatspi
        import pyatspi  # only now: it reaches for the buses of the environment as it loads
        app = subprocess.Popen([binary], env=environment, cwd=home)
        children.append(app)

        desktop = pyatspi.Registry.getDesktop(0)

        def onboarding_window():
            for i in range(desktop.childCount):
                application = desktop.getChildAtIndex(i)
                if application is None or "emberpot" not in (application.name or "").lower():
                    continue
                for j in range(application.childCount):
                    window = application.getChildAtIndex(j)
                    if window is not None and title_shown(window):
                        return window
            if app.poll() is not None:
                raise SystemExit("FAIL: emberpot ended with %d" % app.returncode)
            return None

        window = wait_for("the onboarding window on the accessibility bus", onboarding_window)
        seen = set()
        for _ in range(5):
            title = wait_for("a page title", lambda: title_shown(window))
            all_texts = texts(window, False)
            for word in FOREIGN:
                check(not any(word in t for t in all_texts), "%r on the page %r" % (word, title))
            seen.add(title)
            print("page:", title, flush=True)
            if title == TITLES[1]:
                press(window, "Add")
                wait_for("“Added”", lambda: "Added" in texts(window, True))
                thunar = os.path.join(home, ".config/Thunar/uca.xml")
                script = os.path.join(home, ".local/share/nautilus/scripts/Feed to Emberpot")
                has_thunar = os.path.exists(thunar) and "Feed to Emberpot" in open(thunar, encoding="utf-8").read()
                check(has_thunar or os.path.exists(script), "after Add neither a Thunar action nor a Nautilus script")
                offer = find(window, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX and shown(n))
                check(offer is not None and "F12" in offer.name, "no key offered on the file-manager page")
            if title == TITLES[2]:
                press(window, "Check Folders")

                def folder_names():
                    names = [t for t in texts(window, True) if t.startswith(("Desktop", "Documents"))]
                    desktop_name = next((t for t in names if t.startswith("Desktop")), None)
                    documents_name = next((t for t in names if t.startswith("Documents")), None)
                    return (desktop_name, documents_name) if desktop_name and documents_name else None

                desktop_name, documents_name = wait_for("the folder row", folder_names)
                print("folders:", repr(desktop_name), repr(documents_name), flush=True)
                check(desktop_name[len("Desktop"):] != documents_name[len("Documents"):],
                      "a missing Desktop reads like a readable Documents: %r, %r" % (desktop_name, documents_name))
            if title == "Ready":
                break
            following = "Continue" if button(window, "Continue") else "Skip"
            press(window, following)
            wait_for("the page after " + title, lambda: title_shown(window) != title)
        for expected in TITLES + ["Ready"]:
            check(expected in seen, "the title %r was never shown" % expected)
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(timeout=30)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        shutil.rmtree(home, ignore_errors=True)
    if failures:
        return 1
    print("walked", len(seen), "pages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
