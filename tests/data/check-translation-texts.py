#!/usr/bin/env python3
"""Every finished translation keeps what the code fills in or acts on: the same %1… and %n
placeholders as its source (a singular form may leave %n out: "Restore File"), and a menu
mnemonic (&) exactly where the source has one. French texts also follow French typography:
no breaking space before : ; ! ? » or after «, and the typographic apostrophe.
Usage: check-translation-texts.py FOLDER"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:\d+|n)")


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def problems(path):
    lang = os.path.basename(path)[len("emberpot_"):-len(".ts")]
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            plural = message.get("numerus") == "yes"
            forms = [f.text or "" for f in translation.iter("numerusform")] if plural else [translation.text or ""]
            wanted = set(PLACEHOLDER.findall(source))
            for index, form in enumerate(forms):
                where = f"{os.path.basename(path)}: {name}: {source!r} -> {form!r}"
                found = set(PLACEHOLDER.findall(form))
                allowed = [wanted, wanted - {"%n"}] if plural and index == 0 else [wanted]
                if found not in allowed:
                    yield f"{where}: placeholders {sorted(found)}, the source has {sorted(wanted)}"
                if mnemonics(form) != mnemonics(source):
                    yield f"{where}: {mnemonics(form)} mnemonics, the source has {mnemonics(source)}"
                if lang == "fr":
                    if re.search(r"(?<=[\w»)…]) [:;!?»]|« ", form):
                        yield f"{where}: a breaking space where French wants a non-breaking one"
                    if "'" in form:
                        yield f"{where}: a straight apostrophe"


def main():
    found = [p for ts in sorted(glob.glob(os.path.join(sys.argv[1], "emberpot_*.ts")))
             if not ts.endswith("_en.ts") for p in problems(ts)]
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
