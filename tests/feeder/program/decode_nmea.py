"""Decodes NMEA 0183 sentences with pynmea2, checksums checked.

Usage: decode_nmea.py FILE
Each line of FILE holding a "$" is parsed from the "$" on; one line of output
per sentence: the type and its decoded values.
"""
import sys

import pynmea2


def main(path):
    with open(path, encoding="ascii") as file:
        for line in file:
            if "$" not in line:
                continue
            sentence = pynmea2.parse(line[line.index("$"):].strip(), check=True)
            if sentence.sentence_type == "GGA":
                print("GGA %.7f %.7f %.2f %s %s" % (sentence.latitude, sentence.longitude,
                                                   float(sentence.altitude), sentence.altitude_units,
                                                   sentence.timestamp.isoformat()))
            elif sentence.sentence_type == "RMC":
                print("RMC %.7f %.7f %.2f %.2f %s %s" % (sentence.latitude, sentence.longitude,
                                                        sentence.spd_over_grnd, sentence.true_course,
                                                        sentence.status, sentence.datestamp.isoformat()))


if __name__ == "__main__":
    main(sys.argv[1])
