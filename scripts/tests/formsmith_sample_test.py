#!/usr/bin/env python3
"""scripts/formsmith-sample.sh in a tree of its own: the data source it
registers, and what it leaves of the build's sample database."""

import os
import shutil
import sqlite3
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "formsmith-sample.sh")

# Stands in for the built formsmith: prints the file the data source names.
FAKE_FORMSMITH = """#!/bin/sh
odbcinst -q -s -h -n "Formsmith Sample" | sed -n 's/^Database=//p'
"""


class FormsmithSample(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tree)
        os.makedirs(os.path.join(self.tree, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.tree, "scripts"))
        build = os.path.join(self.tree, "build")
        os.makedirs(os.path.join(build, "bin"))
        os.makedirs(os.path.join(build, "examples", "formsmith"))
        program = os.path.join(build, "bin", "formsmith")
        with open(program, "w") as out:
            out.write(FAKE_FORMSMITH)
        os.chmod(program, 0o755)
        self.built = os.path.join(build, "examples", "formsmith", "formsmith-sample.db")
        with sqlite3.connect(self.built) as db:
            db.execute("CREATE TABLE products (code TEXT PRIMARY KEY)")
            db.execute("INSERT INTO products VALUES ('LAMP-01')")
        with open(self.built, "rb") as f:
            self.built_bytes = f.read()

    def run_sample(self):
        env = dict(os.environ)
        env.pop("ODBCINI", None)
        run = subprocess.run(["bash", os.path.join(self.tree, "scripts", "formsmith-sample.sh")],
                             env=env, capture_output=True, text=True, check=True)
        return run.stdout.strip().splitlines()[-1]

    def products(self, path):
        with sqlite3.connect(path) as db:
            return [row[0] for row in db.execute("SELECT code FROM products ORDER BY code")]

    def test_the_sample_is_served_from_a_copy_that_keeps_its_rows(self):
        database = self.run_sample()
        self.assertEqual(os.path.dirname(database),
                         os.path.join(self.tree, "build", "formsmith-sample"))
        self.assertEqual(["LAMP-01"], self.products(database))
        # A row added through a form stays in the copy, run after run; the
        # build's own database (which the tests read and the install
        # copies) stays as it was made.
        with sqlite3.connect(database) as db:
            db.execute("INSERT INTO products VALUES ('CUP-02')")
        self.assertEqual(database, self.run_sample())
        self.assertEqual(["CUP-02", "LAMP-01"], self.products(database))
        with open(self.built, "rb") as f:
            self.assertEqual(self.built_bytes, f.read())


if __name__ == "__main__":
    unittest.main()
