// Outlier reassignment: every outlier of growth joins the complex where its
// gain is largest (at least 0; the lowest index among equals), or becomes a
// final outlier when every complex rejects it.
#pragma once

#include "detection/complexes.hpp"
#include "network/go_annotations.hpp"
#include "objective/objective.hpp"

namespace ppi {

class Transcript;

void reassign_outliers(Complexes& complexes, const Network& network, const GoAnnotations& go,
                       const Exponents& exponents, Transcript& transcript);

}  // namespace ppi
