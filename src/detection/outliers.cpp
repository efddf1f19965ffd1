#include "detection/outliers.hpp"

#include "report/transcript.hpp"

namespace ppi {

void reassign_outliers(Complexes& complexes, Transcript& transcript) {
    complexes.outlier1.clear();
    for (ProteinId x : complexes.outlier) {
        // Against the complexes as they stand: earlier outliers that joined
        // one are members now. Only a strictly greater gain replaces the best.
        ComplexScore* target = nullptr;
        float best_gain = 0.0f;
        for (ComplexScore& complex : complexes.new_complexes) {
            const float gain = complex.gain(x);
            if (!(gain >= 0.0f)) continue;
            if (target == nullptr || gain > best_gain) {
                target = &complex;
                best_gain = gain;
            }
        }
        if (target == nullptr) {
            complexes.outlier1.push_back(x);
            transcript.text("\n outlier1:");
            transcript.integer(x);
        } else {
            target->append(x);
        }
    }
}

}  // namespace ppi
