// links: math engine
// The per-frame costs of the double-precision math: rotating a vector, the angle between two
// vectors, and a spline lookup (within one interval, and moving across intervals as the clock does).
#include <benchmark/benchmark.h>

#include <cmath>

#include "math/QuaternionD.h"
#include "math/SplineD.h"
#include "math/Vector3D.h"

using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::SplineD;
using Tarq::MathLib::Vector3D;

static void BM_QuaternionTimesVector(benchmark::State& state) {
    QuaternionD q = QuaternionD::EulerDeg(23.4, -41.0, 12.5);
    Vector3D v(0.3, -1.2, 2.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(v);
        Vector3D r = q * v;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_QuaternionTimesVector);

static void BM_Vector3DAngle(benchmark::State& state) {
    // range(0) = 0: the chord branch (small angle); 1: the acos branch.
    Vector3D a(1, 0.2, -0.4);
    Vector3D b = state.range(0) == 0 ? Vector3D(1, 0.2001, -0.4) : Vector3D(-0.3, 1, 0.8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        double angle = Vector3D::Angle(a, b);
        benchmark::DoNotOptimize(angle);
    }
}
BENCHMARK(BM_Vector3DAngle)->Arg(0)->Arg(1);

namespace {
SplineD MakeOrbitSpline() {
    SplineD spline;
    // A circular orbit of a 90-minute period, as an orbit cache would sample a body model.
    spline.CalcVal = [](double jd) {
        double a = jd * 16.0 * 2 * 3.141592653589793;
        return Vector3D(std::cos(a) * 1.06, std::sin(a) * 0.3, std::sin(a) * 1.02);
    };
    spline.SetStep(1.0 / 64);
    spline.SetRegular(false);
    spline.SetEpsilon(1e-6);
    spline.SetHashLimit(1000);
    return spline;
}
}  // namespace

static void BM_SplineDLookupSameInterval(benchmark::State& state) {
    SplineD spline = MakeOrbitSpline();
    double jd = 2451545.0;
    spline.GetValue(jd);
    for (auto _ : state) {
        jd += 1e-9;
        Vector3D v = spline.GetValue(jd);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SplineDLookupSameInterval);

static void BM_SplineDLookupAdvancingClock(benchmark::State& state) {
    SplineD spline = MakeOrbitSpline();
    double jd = 2451545.0;
    // One real-time frame at 60 fps is 1/5184000 day; state.range(0) speeds the clock up.
    double step = static_cast<double>(state.range(0)) / 5184000.0;
    for (auto _ : state) {
        jd += step;
        Vector3D v = spline.GetValue(jd);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SplineDLookupAdvancingClock)->Arg(1)->Arg(1000)->Arg(100000);
