"""Checks of the model synthesis against the published WMM2010 test values,
and of the grid builder's fixed rules.

    /usr/bin/python3 -m unittest discover -s tools/magvar
"""

import io
import os
import unittest

import make_magvar_grid as grid_maker
import wmm

HERE = os.path.dirname(os.path.abspath(__file__))
COEFFICIENTS = os.path.join(HERE, "WMM2010.COF")


class PublishedTestValues(unittest.TestCase):
    """Declinations of the WMM2010 report's test points (height 0 km),
    published to two decimals."""

    POINTS = [
        # year, latitude, longitude, declination
        (2010.0, 80.0, 0.0, -6.13),
        (2010.0, 0.0, 120.0, 0.97),
        (2010.0, -80.0, 240.0, 70.21),
        (2012.5, 80.0, 0.0, -5.21),
        (2012.5, 0.0, 120.0, 0.88),
        (2012.5, -80.0, 240.0, 70.04),
    ]

    @classmethod
    def setUpClass(cls):
        cls.model = wmm.MagneticModel.from_file(COEFFICIENTS)

    def test_epoch_and_degree(self):
        self.assertEqual(2010.0, self.model.epoch)
        self.assertEqual(12, self.model.max_degree)

    def test_declination_at_published_points(self):
        for year, lat, lon, expected in self.POINTS:
            with self.subTest(year=year, lat=lat, lon=lon):
                got = self.model.declination(lat, lon, 0.0, year)
                self.assertAlmostEqual(expected, got, delta=0.006)

    def test_model_lies_close_to_the_surveyed_values(self):
        # The grid's surveyed nodes at mid latitudes agree with the model of
        # 2010 to a few tenths of a degree.
        for (table, lat, lon), (_, value) in grid_maker.SURVEYED.items():
            if lat > 50 or (table, lat, lon) == (grid_maker.NORTH_EAST, 0, 0):
                continue
            lat_sign, lon_sign = grid_maker.signs(table)
            with self.subTest(table=table, lat=lat, lon=lon):
                got = self.model.declination(lat_sign * lat, lon_sign * lon)
                self.assertAlmostEqual(value, got, delta=0.5)
        self.assertAlmostEqual(-1.2, self.model.declination(50.0, 0.0), delta=0.3)
        self.assertAlmostEqual(-14.8, self.model.declination(40.0, -70.0), delta=0.3)

    def test_dipole_only_model_points_along_meridians_on_the_equator(self):
        lines = ["2010.0 TEST 01/01/2010", " 1 0 -30000.0 0.0 0.0 0.0", "9" * 48]
        dipole = wmm.MagneticModel.from_lines(lines)
        north, east, down = dipole.field(0.0, 45.0)
        self.assertAlmostEqual(0.0, dipole.declination(0.0, 45.0), places=9)
        self.assertGreater(north, 0.0)
        self.assertAlmostEqual(0.0, east, places=9)
        self.assertAlmostEqual(0.0, down, delta=1e-6)


class GridRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.grid = grid_maker.build_grid(wmm.MagneticModel.from_file(COEFFICIENTS))

    def test_world_map_is_18_by_36(self):
        self.assertEqual(18, len(grid_maker.WORLD_MAP))
        for row in grid_maker.WORLD_MAP:
            self.assertEqual(36, len(row))
            self.assertTrue(set(row) <= set(grid_maker.MAP_LETTERS))

    def test_surveyed_nodes_keep_their_values(self):
        for (table, lat, lon), (surface, variation) in grid_maker.SURVEYED.items():
            with self.subTest(table=table, lat=lat, lon=lon):
                self.assertEqual((surface, variation), self.grid[table][lon // 10][lat // 10])

    def test_shared_nodes_agree_between_tables(self):
        ne, nw, sw, se = (grid_maker.NORTH_EAST, grid_maker.NORTH_WEST,
                          grid_maker.SOUTH_WEST, grid_maker.SOUTH_EAST)
        for column in range(grid_maker.COLUMNS):
            self.assertEqual(self.grid[ne][column][0][1], self.grid[se][column][0][1])
            self.assertEqual(self.grid[nw][column][0][1], self.grid[sw][column][0][1])
        for row in range(grid_maker.ROWS):
            self.assertEqual(self.grid[ne][0][row][1], self.grid[nw][0][row][1])
            self.assertEqual(self.grid[se][0][row][1], self.grid[sw][0][row][1])
        self.assertEqual(-5.9, self.grid[sw][0][0][1])
        self.assertEqual(-1.2, self.grid[nw][0][5][1])

    def test_other_nodes_are_the_model(self):
        model = wmm.MagneticModel.from_file(COEFFICIENTS)
        # 30 N 20 W lies in the north-west table, column 2, row 3.
        expected = round(model.declination(30.0, -20.0), 2)
        self.assertEqual(expected, self.grid[grid_maker.NORTH_WEST][2][3][1])

    def test_surface_types_of_known_cells(self):
        # Central Sahara, the Pacific south of Hawaii, Antarctica, the Himalaya.
        self.assertEqual(grid_maker.DESERT, self.grid[grid_maker.NORTH_EAST][1][2][0])
        self.assertEqual(grid_maker.WATER, self.grid[grid_maker.NORTH_WEST][15][0][0])
        self.assertEqual(grid_maker.SNOW, self.grid[grid_maker.SOUTH_EAST][9][8][0])
        self.assertEqual(grid_maker.MOUNTAINS, self.grid[grid_maker.NORTH_EAST][8][3][0])

    def test_source_has_every_cell(self):
        out = io.StringIO()
        grid_maker.write_source(self.grid, out, "WMM2010.COF")
        text = out.getvalue()
        self.assertIn('#include "navdb/MagVarGrid.h"', text)
        self.assertEqual(4 * 18 * 9, text.count(", 0, "))


if __name__ == "__main__":
    unittest.main()
