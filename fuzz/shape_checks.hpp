// What must hold for every input of the shape recognitions: a weighted edge
// list or a CSV network read as the pairs a plain line splitter finds, the
// network the same as the plain loader builds from those pairs written one
// per line, each weight the largest its pair was given; a line of column
// titles whose names stand nowhere else; bare CR line ends that change no
// word; and hints and diagnoses that are one line each.
#pragma once

#include "fuzz/checks.hpp"

namespace ppi::fuzz {

void check_shape_reader(Bytes data);

}  // namespace ppi::fuzz
