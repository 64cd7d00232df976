"""Checks of the performance-table generator, and that the committed table
sources are exactly what it writes.

    /usr/bin/python3 -m unittest discover -s tools/perftables
"""

import os
import unittest

import make_perf_tables as gen

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("PELMORA_SOURCE_DIR", os.path.join(HERE, "..", ".."))


class CommittedSources(unittest.TestCase):
    def test_committed_sources_are_what_the_script_writes(self):
        for name, text in gen.sources().items():
            with self.subTest(file=name):
                with open(os.path.join(SOURCE_DIR, "fms", "perf", name), encoding="ascii") as f:
                    self.assertEqual(text, f.read(), "run make_perf_tables.py fms/perf")

    def test_two_runs_give_the_same_text(self):
        self.assertEqual(gen.sources(), gen.sources())


class GenerationRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = gen.all_tables()

    def test_known_cells_are_met_exactly(self):
        cases = [("wide_climb", gen.KNOWN_WIDE_CLIMB), ("wide_descent", gen.KNOWN_WIDE_DESCENT),
                 ("narrow_climb", gen.KNOWN_NARROW_CLIMB), ("wide_fuel", gen.KNOWN_WIDE_FUEL),
                 ("narrow_descent", {250: gen.KNOWN_NARROW_DESCENT_250})]
        for kind, known_by_band in cases:
            for band, known in known_by_band.items():
                for (r, c), v in (known or {}).items():
                    with self.subTest(kind=kind, band=band, cell=(r, c)):
                        self.assertEqual(v, self.tables[kind][band][r][c])

    def test_single_cell_scales_the_whole_column_and_its_neighbours(self):
        # 3700 / 4000 on every cell of the narrow-body 250 kt climb.
        shape = gen.NARROW_CLIMB_350
        for r, row in enumerate(self.tables["narrow_climb"][250]):
            for c, v in enumerate(row):
                self.assertAlmostEqual(shape[r][c] * 0.925, v, delta=0.5)

    def test_two_ended_columns_keep_the_shape_between_their_ends(self):
        band = self.tables["wide_climb"][200]
        shape = gen.WIDE_CLIMB_300
        for c in range(6):
            t = (shape[3][c] - shape[0][c]) / (shape[6][c] - shape[0][c])
            self.assertAlmostEqual(band[0][c] + (band[6][c] - band[0][c]) * t, band[3][c], delta=0.5)

    def test_generated_bands_are_the_speed_trend_of_their_neighbours(self):
        climb = self.tables["wide_climb"]
        for r in range(7):
            for c in range(6):
                self.assertAlmostEqual((climb[200][r][c] + climb[300][r][c]) / 2, climb[250][r][c], delta=0.5)
                self.assertAlmostEqual(climb[300][r][c] + (climb[450][r][c] - climb[300][r][c]) / 3,
                                       climb[350][r][c], delta=0.5)

    def test_values_are_whole_and_not_negative(self):
        for kind, bands in self.tables.items():
            for band, table in bands.items():
                for row in table:
                    for v in row:
                        self.assertGreaterEqual(v, 0.0, (kind, band))
                        self.assertEqual(v, round(v), (kind, band))

    def test_a_shape_that_cannot_meet_its_cells_is_refused(self):
        with self.assertRaises(ValueError):
            gen.scaled([[0.0], [5.0]], {(0, 0): 10.0})
        with self.assertRaises(ValueError):
            gen.scaled([[5.0], [1.0], [5.0]], {(0, 0): 10.0, (2, 0): 2.0})

    def test_narrow_body_descent_450_holds_the_350_values(self):
        self.assertEqual(self.tables["narrow_descent"][350], self.tables["narrow_descent"][450])


if __name__ == "__main__":
    unittest.main()
