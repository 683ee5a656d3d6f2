#!/usr/bin/env python3
"""Fails when a translation is unfinished, missing or drops a placeholder.

Runs scripts/update-translations into a copy of translations/, so that a text
the sources gained since the .ts files were last updated shows up as an
unfinished entry there; the checked-in files are left alone.
  check_translations.py SOURCE_DIR LUPDATE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

source_dir, lupdate = sys.argv[1], sys.argv[2]
languages = ["de", "pl", "ru", "cs", "fr", "nl"]
programs = ["stockwise", "vtview"]
placeholder = re.compile(r"%\d+")
problems = []

with tempfile.TemporaryDirectory() as copy:
    for program in programs:
        # English holds the plural forms of the texts with a count.
        for lang in ["en"] + languages:
            name = f"{program}_{lang}.ts"
            original = os.path.join(source_dir, "translations", name)
            if not os.path.exists(original):
                problems.append(f"{name}: missing")
                continue
            shutil.copy(original, copy)
    subprocess.run([os.path.join(source_dir, "scripts", "update-translations"), copy], check=True,
                   env={**os.environ, "LUPDATE": lupdate})
    for name in sorted(os.listdir(copy)):
        root = ET.parse(os.path.join(copy, name)).getroot()
        for context in root.iter("context"):
            where = f"{name}: {context.findtext('name')}"
            for message in context.iter("message"):
                source = message.findtext("source")
                translation = message.find("translation")
                kind = translation.get("type")
                # A text with a count has one form per plural form of the language.
                forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
                if kind == "unfinished" or not all(text.strip() for text in forms):
                    problems.append(f"{where}: not translated: {source!r}")
                    continue
                for text in forms:
                    if message.get("numerus") == "yes" and "%n" not in text:
                        problems.append(f"{where}: the count of {source!r} is lost in {text!r}")
                    elif sorted(placeholder.findall(text)) != sorted(placeholder.findall(source)):
                        problems.append(f"{where}: the placeholders of {source!r} differ in {text!r}")
                    elif source.count("&") == 1 and text.count("&") != 1:
                        problems.append(f"{where}: the shortcut of {source!r} is lost in {text!r}")

for problem in problems:
    print(problem)
if problems:
    print(f"{len(problems)} problem(s); run scripts/update-translations and translate the entries above")
    sys.exit(1)
