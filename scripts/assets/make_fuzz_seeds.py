#!/usr/bin/env python3
"""Writes the settings-file seeds of the settings fuzz target (tests/fuzz/seeds/settings):
an empty store and one with a player's progress, in the layout the game writes."""
import os
import sqlite3

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "fuzz", "seeds", "settings")


def make(name, rows):
    path = os.path.join(OUT, name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
    db.executemany("INSERT INTO settings VALUES(?, ?)", rows)
    db.commit()
    # One self-contained file: no -wal beside it.
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.execute("PRAGMA journal_mode=DELETE")
    db.close()


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    make("fresh.db", [])
    make("progress.db", [("unlocklevel", 4), ("pricemoney", 960), ("FirstTime", 1), ("damage1", 35), ("rateus", 2)])
