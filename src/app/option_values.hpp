// The values options take, read from their text: each reader gives the value,
// or nothing when the whole text is not one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"

namespace ppi {

// The whole text must be the number; from_chars takes no sign, blanks or
// base prefix, which is what a command line should accept here.
std::optional<double> threshold_of(std::string_view text);

std::optional<std::size_t> min_size_of(std::string_view text);

// The lowest degree of the grouped proteins: a whole number from 1.
std::optional<std::int32_t> min_degree_of(std::string_view text);

// "M,G": two finite numbers, neither negative (a negative exponent would
// turn a zero factor into infinity).
std::optional<Exponents> exponents_of(std::string_view text);

// An NCBI taxon id as the files write it: digits, no sign, no leading zero.
bool is_taxon_id(std::string_view text);

std::optional<NetworkFormat> network_format_of(std::string_view text);

// STRING scores are whole numbers from 0 to 1000 (probability x 1000).
std::optional<int> min_score_of(std::string_view text);

// A PSI-MITAB database name as it stands before the colon of an id.
bool is_namespace(std::string_view text);

// A comma-separated list without empty items ("IEA,ND").
std::optional<std::vector<std::string>> word_list(std::string_view text);

// GAF aspects as letters of "PFC", comma-separated or not ("P,F" or "PF").
std::optional<std::string> aspects_of(std::string_view text);

bool one_of(std::string_view word, std::initializer_list<std::string_view> choices);

}  // namespace ppi
