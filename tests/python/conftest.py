import os

import pytest


@pytest.fixture(autouse=True)
def private_engine_cache(tmp_path_factory, monkeypatch):
    """Every test gets a per-user engine cache of its own."""
    monkeypatch.setenv("LOCALAPPDATA", str(tmp_path_factory.mktemp("appdata")))


def source_dir():
    return os.environ.get("NIMBREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
