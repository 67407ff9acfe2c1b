#!/usr/bin/python3
"""Checks encrypted word-processing files against a private headless LibreOffice.

  libreoffice_check.py open PLAIN ENCRYPTED
      Prints two lines and exits 0 when they are "same-text" and "wrong-refused":
        same-text / different-text / not-opened / plain-unreadable
            ENCRYPTED opened with the password: its body text equals PLAIN's, differs, it did
            not open, or PLAIN gave no text to compare
        wrong-refused / wrong-opened
            what a wrong password did
  libreoffice_check.py encrypt PLAIN OUT
      Stores PLAIN as OUT encrypted with the password; prints "stored".

The password comes from the environment variable PLENWICK_TEST_PASSWORD, not the command line.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import NamedValue, PropertyValue

FILTER = "MS Word 2007 XML"


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def named(name, value):
    v = NamedValue()
    v.Name = name
    v.Value = value
    return v


def start_office(profile, pipe):
    return subprocess.Popen(
        ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
         "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
         "--accept=pipe,name=%s;urp;" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(150):
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except Exception:
            time.sleep(0.2)
    raise RuntimeError("LibreOffice did not start")


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def load(desktop, path, password):
    props = [prop("Hidden", True), prop("ReadOnly", True), prop("FilterName", FILTER)]
    if password is not None:
        props.append(prop("Password", password))
    try:
        return desktop.loadComponentFromURL(url(path), "_blank", 0, tuple(props))
    except Exception:
        return None


def body_text(desktop, path, password):
    doc = load(desktop, path, password)
    if doc is None:
        return None
    try:
        return doc.getText().getString()
    finally:
        doc.close(True)


def check_open(desktop, plain, encrypted, password):
    expected = body_text(desktop, plain, None)
    got = body_text(desktop, encrypted, password)
    if not expected:
        first = "plain-unreadable"
    elif got is None:
        first = "not-opened"
    else:
        first = "same-text" if got == expected else "different-text"
    second = "wrong-refused" if body_text(desktop, encrypted, password + "-wrong") is None \
        else "wrong-opened"
    print(first)
    print(second)
    return 0 if (first, second) == ("same-text", "wrong-refused") else 1


def encrypt(desktop, plain, out, password):
    doc = load(desktop, plain, None)
    if doc is None:
        print("not-opened")
        return 1
    try:
        data = uno.Any("[]com.sun.star.beans.NamedValue",
                       (named("OOXPassword", password),
                        named("CryptoType", "StrongEncryptionDataSpace")))
        uno.invoke(doc, "storeToURL",
                   (url(out), (prop("FilterName", FILTER), prop("EncryptionData", data))))
    finally:
        doc.close(True)
    print("stored")
    return 0


def main():
    command, first, second = sys.argv[1:4]
    password = os.environ["PLENWICK_TEST_PASSWORD"]
    profile = tempfile.mkdtemp(prefix="plenwick-lo-")
    pipe = "plenwick_crypto_%d" % os.getpid()
    office = start_office(profile, pipe)
    # LibreOffice calls have no time-out of their own.
    signal.signal(signal.SIGALRM, lambda *_: os.killpg(office.pid, signal.SIGKILL))
    signal.alarm(240)
    try:
        desktop = connect(pipe)
        if command == "open":
            status = check_open(desktop, first, second, password)
        else:
            status = encrypt(desktop, first, second, password)
        try:
            desktop.terminate()
        except Exception:
            pass
        return status
    finally:
        signal.alarm(0)
        try:
            office.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(office.pid, signal.SIGKILL)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
