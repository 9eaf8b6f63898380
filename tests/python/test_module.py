"""The Python module: the same anonymizer as the command line."""

import threading
import time

import pytest

import nimbrel

NOTE = "Dhr. Wouter Klaassema kwam op 14 februari 2022; bel 06-12345678."


def test_anonymize_returns_text_and_counts():
    text, counts = nimbrel.Anonymizer().anonymize(NOTE)
    assert text == "Dhr. {PERSOON-1} kwam op {DATUM-1}; bel {TELEFOONNUMMER-1}."
    assert counts == {"persoon": 1, "datum": 1, "telefoonnummer": 1}


def test_disabled_groups_pass_unchanged_and_unknown_ones_are_refused():
    text, counts = nimbrel.Anonymizer(disabled={"dates", "phone_numbers"}).anonymize(NOTE)
    assert text == "Dhr. {PERSOON-1} kwam op 14 februari 2022; bel 06-12345678."
    assert counts == {"persoon": 1}
    with pytest.raises(nimbrel.Error, match="namen"):
        nimbrel.Anonymizer(disabled={"namen"})
    with pytest.raises(nimbrel.Error, match="patienten"):
        nimbrel.Anonymizer(lists={"patienten": "x.txt"})


def test_a_context_carries_the_numbers_of_engine_and_lists(tmp_path):
    locations = tmp_path / "locaties.txt"
    locations.write_text("Zandvoortse Molenhof\nKerkewijk Oost\n", encoding="utf-8")
    a = nimbrel.Anonymizer(lists={"locatie": str(locations)}, disabled={"locations", "institutions"})
    first = "Mevrouw Ilse Dorrestijn, Kerkewijk Oost."
    second = "Zandvoortse Molenhof; daarna mevrouw Dorrestijn en Kerkewijk Oost."
    ctx = nimbrel.NumberingContext()
    assert a.anonymize(first, context=ctx)[0] == "Mevrouw {PERSOON-1}, <LOCATIE_001>."
    text, counts = a.anonymize(second, context=ctx)
    assert text == "<LOCATIE_002>; daarna mevrouw {PERSOON-1} en <LOCATIE_001>."
    assert counts == {"persoon": 1, "extra locatie": 2}
    # Without a context every call numbers on its own.
    assert a.anonymize(second)[0] == "<LOCATIE_001>; daarna mevrouw {PERSOON-1} en <LOCATIE_002>."


def test_json_lines_keep_everything_but_the_text():
    a = nimbrel.Anonymizer()
    line = '{"id": 3, "tekst": "Dhr. Wouter Klaassema", "x": [1.50, "Klaassema"]}'
    assert a.anonymize_json_line(line, "tekst") == \
        '{"id": 3, "tekst": "Dhr. {PERSOON-1}", "x": [1.50, "Klaassema"]}'
    with pytest.raises(nimbrel.Error, match="geen tekst"):
        a.anonymize_json_line('{"tekst": 5}', "tekst")
    with pytest.raises(nimbrel.Error, match="geen geldige JSON"):
        a.anonymize_json_line('{"tekst": ', "tekst")


def test_calls_release_the_interpreter_lock():
    a = nimbrel.Anonymizer()
    big = (NOTE + "\n") * 5000
    ticks = [0]
    stop = threading.Event()

    def ticker():
        while not stop.is_set():
            ticks[0] += 1

    t = threading.Thread(target=ticker)
    t.start()
    try:
        before, start = ticks[0], time.perf_counter()
        time.sleep(0.2)  # sleeping releases the lock: the ticker's own pace
        pace = (ticks[0] - before) / (time.perf_counter() - start)
        before, start = ticks[0], time.perf_counter()
        a.anonymize(big)
        during = (ticks[0] - before) / (time.perf_counter() - start)
    finally:
        stop.set()
        t.join()
    # Held, the lock would stop the ticker for the whole call.
    assert during > 0.2 * pace
