"""The regeneration check finds what a generator would change, and only that.

The check runs in a copy of the repository's content/ and tools/ with one committed
file edited the way a hand edit would, and must fail naming that file (that the
unedited content passes is the test content_generators.RegeneratingChangesNoCommittedFile).
The comparison itself is checked on small folders.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from generate_all import STALE, first_difference  # noqa: E402


def write(folder, rel, text):
    path = os.path.join(folder, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class FirstDifference(unittest.TestCase):
    GENERATED = '{"generated": "made by tools/x.py", "name": "Gen"}'
    COMMITTED = {"a/one.json": "1", "b/two.json": "2", "hand.json": "{}", "gen.json": GENERATED}

    def test_cases(self):
        cases = [  # (what, files of the fresh run that differ from the committed ones (None: missing), want)
            ("the same files", {}, None),
            ("a changed file", {"b/two.json": "3"}, ("b/two.json", "would change")),
            ("a new file", {"a/zero.json": "0"}, ("a/zero.json", "would be added")),
            ("the first of two, in path order", {"b/two.json": "3", "a/one.json": "4"}, ("a/one.json", "would change")),
            ("a generated file nothing writes", {"gen.json": None}, ("gen.json", STALE)),
            ("byte code beside a script", {"a/__pycache__/x.pyc": "b"}, None),
        ]
        for what, changes, want in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                old, fresh = os.path.join(tmp, "old"), os.path.join(tmp, "fresh")
                for rel, text in self.COMMITTED.items():
                    write(old, rel, text)
                for rel, text in dict(self.COMMITTED, **changes).items():
                    if text is not None:
                        write(fresh, rel, text)
                self.assertEqual(first_difference(fresh, old), want)


class CheckOnARepositoryCopy(unittest.TestCase):
    def run_check(self, edit=None):
        with tempfile.TemporaryDirectory(prefix="generate-all-test-") as tmp:
            ignore = shutil.ignore_patterns("__pycache__")
            for folder in ("content", "tools"):
                shutil.copytree(os.path.join(ROOT, folder), os.path.join(tmp, folder), ignore=ignore)
            if edit:
                path = os.path.join(tmp, "content", edit)
                with open(path) as f:
                    text = f.read()
                with open(path, "w") as f:
                    f.write(text.replace('"levelTime": 90', '"levelTime": 95'))
            return subprocess.run([sys.executable, "-B", os.path.join(tmp, "tools", "make-content", "generate_all.py"),
                                   "--check"], capture_output=True, text=True)

    def test_a_hand_edited_generated_file_fails_the_check_by_name(self):
        done = self.run_check("templates/vont/levels/level_01.json")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("content/templates/vont/levels/level_01.json would change", done.stdout)


if __name__ == "__main__":
    unittest.main()
