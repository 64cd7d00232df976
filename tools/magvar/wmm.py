"""World Magnetic Model: declination from a spherical-harmonic coefficient file.

Reads a coefficient file in the model's usual layout (a header line with the
epoch, then lines "n m g h gdot hdot" in nT and nT/year, ended by a line of
nines) and synthesises the main field at a geodetic position on the WGS-84
ellipsoid. Standard library only.
"""

import math

# WGS-84 ellipsoid and the model's reference radius (km).
WGS84_A = 6378.137
WGS84_F = 1.0 / 298.257223563
WGS84_B = WGS84_A * (1.0 - WGS84_F)
REFERENCE_RADIUS = 6371.2


class MagneticModel:
    """Gauss coefficients of one model epoch with their yearly changes."""

    def __init__(self, epoch, g, h, gdot, hdot, max_degree):
        self.epoch = epoch
        self.g = g
        self.h = h
        self.gdot = gdot
        self.hdot = hdot
        self.max_degree = max_degree

    @classmethod
    def from_lines(cls, lines):
        lines = iter(lines)
        header = next(lines).split()
        epoch = float(header[0])
        rows = []
        for line in lines:
            fields = line.split()
            if not fields or fields[0].startswith("9999"):
                break
            n, m = int(fields[0]), int(fields[1])
            rows.append((n, m, *(float(v) for v in fields[2:6])))
        max_degree = max(r[0] for r in rows)
        size = max_degree + 1
        g = [[0.0] * size for _ in range(size)]
        h = [[0.0] * size for _ in range(size)]
        gdot = [[0.0] * size for _ in range(size)]
        hdot = [[0.0] * size for _ in range(size)]
        for n, m, gv, hv, gd, hd in rows:
            g[n][m], h[n][m], gdot[n][m], hdot[n][m] = gv, hv, gd, hd
        return cls(epoch, g, h, gdot, hdot, max_degree)

    @classmethod
    def from_file(cls, path):
        with open(path, encoding="ascii") as f:
            return cls.from_lines(f.read().splitlines())

    def field(self, lat_deg, lon_deg, height_km=0.0, year=None):
        """North, east and down components (nT) in geodetic axes."""
        dt = 0.0 if year is None else year - self.epoch
        phi = math.radians(lat_deg)
        lam = math.radians(lon_deg)

        # Geodetic to geocentric spherical coordinates.
        e2 = WGS84_F * (2.0 - WGS84_F)
        rc = WGS84_A / math.sqrt(1.0 - e2 * math.sin(phi) ** 2)
        px = (rc + height_km) * math.cos(phi)
        pz = (rc * (1.0 - e2) + height_km) * math.sin(phi)
        r = math.hypot(px, pz)
        phi_c = math.asin(pz / r)

        t = math.sin(phi_c)
        u = math.cos(phi_c)
        p, dp = schmidt_legendre(self.max_degree, t, u)

        x = y = z = 0.0
        ratio = REFERENCE_RADIUS / r
        for n in range(1, self.max_degree + 1):
            scale = ratio ** (n + 2)
            for m in range(n + 1):
                g = self.g[n][m] + dt * self.gdot[n][m]
                h = self.h[n][m] + dt * self.hdot[n][m]
                cos_m = math.cos(m * lam)
                sin_m = math.sin(m * lam)
                along = g * cos_m + h * sin_m
                x -= scale * along * dp[n][m]
                y += scale * m * (g * sin_m - h * cos_m) * p[n][m]
                z -= scale * (n + 1) * along * p[n][m]
        y /= u

        # Rotate from geocentric to geodetic axes.
        psi = phi_c - phi
        north = x * math.cos(psi) - z * math.sin(psi)
        down = x * math.sin(psi) + z * math.cos(psi)
        return north, y, down

    def declination(self, lat_deg, lon_deg, height_km=0.0, year=None):
        """Declination in degrees, east positive."""
        north, east, _ = self.field(lat_deg, lon_deg, height_km, year)
        return math.degrees(math.atan2(east, north))


def schmidt_legendre(max_degree, t, u):
    """Schmidt semi-normalised P(n, m) of t = sin(latitude) and dP/d(latitude).

    u = cos(latitude) must not be 0 (the grid never asks at a pole).
    """
    size = max_degree + 1
    raw = [[0.0] * size for _ in range(size)]
    raw[0][0] = 1.0
    for m in range(size):
        if m > 0:
            raw[m][m] = raw[m - 1][m - 1] * (2 * m - 1) * u
        if m + 1 < size:
            raw[m + 1][m] = t * (2 * m + 1) * raw[m][m]
        for n in range(m + 2, size):
            raw[n][m] = ((2 * n - 1) * t * raw[n - 1][m] - (n + m - 1) * raw[n - 2][m]) / (n - m)

    p = [[0.0] * size for _ in range(size)]
    dp = [[0.0] * size for _ in range(size)]
    for n in range(size):
        for m in range(n + 1):
            norm = 1.0 if m == 0 else math.sqrt(2.0 * math.factorial(n - m) / math.factorial(n + m))
            previous = raw[n - 1][m] if n - 1 >= m else 0.0
            # (1 - t^2) dP/dt = (n + m) P(n-1, m) - n t P(n, m); dP/dlat = u dP/dt.
            derivative = ((n + m) * previous - n * t * raw[n][m]) / u
            p[n][m] = norm * raw[n][m]
            dp[n][m] = norm * derivative
    return p, dp
