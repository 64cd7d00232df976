#pragma once
// An angle in radians with its degrees, sine, cosine and tangent kept up to
// date on every change, so that the course intersection and similar
// geometry read them without recomputing.
#include <cstdint>

class Angle {
 public:
  Angle();
  Angle(const Angle& other) = default;
  ~Angle();

  double SetRadians(double radians);
  double GetRadians() const { return radians_; }
  double GetDegrees() const { return degrees_; }
  double GetSin() const { return sine_; }
  double GetCos() const { return cosine_; }
  double GetTan() const { return tangent_; }
  int32_t GetTurns() const { return turns_; }

  // One degree up or down; prefix forms return the new radians, postfix the old.
  double operator++();
  double operator++(int);
  double operator--();
  double operator--(int);

  Angle& operator+=(double radians);
  Angle& operator+=(const Angle& other);
  Angle& operator-=(double radians);
  Angle& operator-=(const Angle& other);
  Angle& operator*=(double factor);

  double operator+(double radians) const { return radians_ + radians; }
  double operator+(const Angle& other) const { return radians_ + other.radians_; }
  double operator-(double radians) const { return radians_ - radians; }
  double operator-(const Angle& other) const { return radians_ - other.radians_; }

  // Copies the angle and its cached values, not the turn count; returns the radians.
  double operator=(const Angle& other);

  // Reduces to one turn, counting the whole turns removed: positive angles
  // end in (0, 2 pi), zero and negative ones in (0, 2 pi] (so 0 becomes 2 pi).
  double Normalise();
  // Re-derive the angle from one of its cached values.
  double WrapDegrees180();   // degrees through WrapAngle180
  double FoldDegrees90();    // degrees through FoldAngle90
  double SetFromSine();      // asin of the stored sine
  double SetFromCosine();    // acos of the stored cosine, negated when the sine is negative

 private:
  void Recompute();

  double radians_ = 0.0;
  double degrees_ = 0.0;
  double sine_ = 0.0;
  double cosine_ = 1.0;
  double tangent_ = 0.0;
  int32_t turns_ = 0;
};
