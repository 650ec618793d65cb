#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sgp4/Orbit.h"

namespace Sgp4 {

// Positions and velocities (TEME, km and km/s) of a batch at one instant, one entry per orbit in
// the order the batch was built; error[i] is Error::None where the propagation succeeded, and
// the position is still filled in for Error::Decayed, as Orbit::Propagate fills it.
struct BatchPositions {
    std::vector<double> x, y, z, vx, vy, vz;
    std::vector<Error> error;

    std::size_t size() const { return error.size(); }
    Vector Position(std::size_t i) const { return {x[i], y[i], z[i]}; }
    Vector Velocity(std::size_t i) const { return {vx[i], vy[i], vz[i]}; }
    PropagationResult Result(std::size_t i) const { return {error[i], Position(i), Velocity(i)}; }
};

// Many orbits propagated to one instant. The near-Earth orbits of the batch's Earth model are
// kept as structure-of-arrays and propagated a block at a time with vector instructions (AVX2
// where the processor has it, chosen at run time); deep-space orbits, orbits of another model and
// the rare cases the vector path cannot settle (an error or a value at an error's threshold, an
// angle too large for its range reduction) take Orbit::Propagate. Every result agrees with
// Orbit::Propagate(orbit.MinutesPastEpoch(julianDate)) to well below a micrometre, with the same
// error code. Propagating neither changes the batch nor shares state, so threads may share one.
class OrbitBatch {
public:
    OrbitBatch() = default;
    explicit OrbitBatch(std::span<const Orbit> orbits);
    explicit OrbitBatch(std::span<const Orbit* const> orbits);

    std::size_t size() const { return orbits_.size(); }
    // How many of them the vector path takes (the near-Earth orbits of the batch's model).
    std::size_t VectorLanes() const { return lanes_.index.size(); }
    const Orbit& operator[](std::size_t i) const { return orbits_[i]; }

    // All orbits at the Julian date (UTC); `out` is resized to size() and reused between calls.
    void Propagate(double julianDate, BatchPositions& out) const;
    BatchPositions Propagate(double julianDate) const;

    // The constants of the vector path, one per lane, in the order PropagateLaneBlock reads them.
    enum Constant : std::size_t {
        Epoch, Mo, Mdot, Argpo, Argpdot, Nodeo, Nodedot, Nodecf, Cc1, Bstar, Cc4, T2cof, Omgcof, Eta, Xmcof, Delmo,
        D2, D3, D4, Cc5, Sinmao, T3cof, T4cof, T5cof, Ao, No, Ecco, Aycof, Xlcof, Sinio, Cosio, Con41, X1mth2,
        X7thm1, ConstantCount
    };
    // Lanes go in tiles of TileLanes: a tile holds each constant's TileLanes values in turn, so a
    // block of lanes reads one contiguous stretch and a large batch streams through memory as one
    // array instead of one per constant.
    static constexpr std::size_t TileLanes = 64;
    struct Lanes {
        std::vector<std::size_t> index;  // into orbits_
        std::vector<double> tiles;       // ConstantCount * TileLanes doubles a tile
        const double* Tile(std::size_t lane) const { return tiles.data() + lane / TileLanes * ConstantCount * TileLanes; }
    };

private:
    void Add(const Orbit& orbit);

    std::vector<Orbit> orbits_;
    EarthModel model_ = EarthModel::Wgs84();
    Lanes lanes_;
    std::vector<std::size_t> scalar_;  // orbits_ that always take the scalar path
};

}  // namespace Sgp4
