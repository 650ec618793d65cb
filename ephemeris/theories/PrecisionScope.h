#pragma once
// The precision a caller asks of positions on its thread while the scope lives: an arc in
// arcseconds, 0 for the full theories. A theory that can be truncated (the Moon's series) answers
// such a caller from a cheaper truncated series within that arc; the others ignore it. Position
// memos keyed by date must key by the precision too, so an answer for one never serves the other.
// Scopes nest; each restores the precision in force before it.
namespace Tarq::Astronomy::Planets::Orrery {

class PrecisionScope {
public:
    explicit PrecisionScope(double arcseconds);
    ~PrecisionScope();
    PrecisionScope(const PrecisionScope&) = delete;
    PrecisionScope& operator=(const PrecisionScope&) = delete;

    static double Current();

private:
    double previous_;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
