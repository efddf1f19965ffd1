/*
 * Prepares detected complexes for output. connected_pieces splits member lists into connected
 * pieces with an iterative depth-first search over one shared mark array. select_complexes splits
 * each complex on request, then drops lists below a minimum size while counting what was split and
 * dropped. score_selection rescores the kept lists into a fresh Complexes, with its own
 * membership, and carries the detection's outliers over.
 */
#include "detection/pieces.hpp"

#include <memory>

namespace ppi {

std::vector<std::vector<ProteinId>> connected_pieces(const std::vector<std::vector<ProteinId>>& lists,
                                                     const Network& network) {
    std::vector<std::vector<ProteinId>> pieces;
    // piece_of[p]: for a member of the list at hand, -2 before it is reached,
    // then its piece (0-based within the list); -1 for every other protein.
    std::vector<std::int32_t> piece_of(static_cast<std::size_t>(network.protein_count()), -1);
    std::vector<ProteinId> stack;
    for (const std::vector<ProteinId>& members : lists) {
        // Only this list's members are marked -2, so the search never leaves the list. A neighbour
        // outside it still holds -1 and is skipped.
        for (ProteinId p : members) piece_of[static_cast<std::size_t>(p)] = -2;
        std::int32_t count = 0;
        for (ProteinId start : members) {
            if (piece_of[static_cast<std::size_t>(start)] != -2) continue;
            piece_of[static_cast<std::size_t>(start)] = count;
            // An explicit stack replaces recursion, so a long chain of members cannot exhaust the
            // call stack.
            stack.assign(1, start);
            while (!stack.empty()) {
                const ProteinId p = stack.back();
                stack.pop_back();
                for (ProteinId q : network.neighbours_of(p)) {
                    // A self pair finds p already numbered, so it joins nothing. For example, list
                    // {4, 7, 9} with only 4–9 interacting gives piece 0 = {4, 9} and piece 1 =
                    // {7}.
                    if (piece_of[static_cast<std::size_t>(q)] != -2) continue;
                    piece_of[static_cast<std::size_t>(q)] = count;
                    stack.push_back(q);
                }
            }
            ++count;
        }
        // A piece is numbered by its first member, so the pieces stand in
        // order of their first member and each keeps the order of entry.
        const std::size_t first = pieces.size();
        pieces.resize(first + static_cast<std::size_t>(count));
        for (ProteinId p : members) {
            pieces[first + static_cast<std::size_t>(piece_of[static_cast<std::size_t>(p)])].push_back(p);
        }
        // Marks go back to -1, so the next list starts from a clean array.
        for (ProteinId p : members) piece_of[static_cast<std::size_t>(p)] = -1;
    }
    return pieces;
}

ComplexSelection select_complexes(const std::vector<std::vector<ProteinId>>& detected, const Network& network,
                                  bool split, std::size_t min_size) {
    ComplexSelection selection;
    selection.detected = detected.size();
    std::vector<std::vector<ProteinId>> lists;
    if (split) {
        for (const std::vector<ProteinId>& members : detected) {
            // Each complex is split on its own, so a piece never mixes members of two complexes.
            std::vector<std::vector<ProteinId>> parts = connected_pieces({members}, network);
            // A complex that stays in one piece adds nothing to split or pieces.
            if (parts.size() > 1) {
                ++selection.split;
                selection.pieces += parts.size();
            }
            for (std::vector<ProteinId>& part : parts) lists.push_back(std::move(part));
        }
    } else {
        lists = detected;
    }
    for (std::vector<ProteinId>& members : lists) {
        // The size test applies after splitting, so it sees pieces. With min_size 3, pieces {4, 9}
        // and {7} are both dropped: dropped rises by 2, and left_out gains 4, 9, 7.
        if (members.size() < min_size) {
            ++selection.dropped;
            selection.left_out.insert(selection.left_out.end(), members.begin(), members.end());
        } else {
            selection.complexes.push_back(std::move(members));
        }
    }
    return selection;
}

Complexes score_selection(const std::vector<std::vector<ProteinId>>& complexes, const Complexes& detected,
                          const Network& network, const GoAnnotations& go, const Scoring& scoring) {
    Complexes scored;
    scored.membership = std::make_unique<Membership>(network.protein_count(), scoring.weighted);
    scored.new_complexes.reserve(complexes.size());
    // Complex g is numbered by its place in the selection, not by the detection's degree group.
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        ComplexScore& complex =
            scored.new_complexes.emplace_back(network, go, scoring, *scored.membership,
                                              static_cast<std::int32_t>(g));
        for (ProteinId p : complexes[g]) complex.append(p);
    }
    // Outliers are copied from the detection unchanged; selection never alters them.
    scored.outlier = detected.outlier;
    scored.outlier1 = detected.outlier1;
    return scored;
}

}  // namespace ppi
