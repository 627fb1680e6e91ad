#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

struct myObject;

// The order the floods and the spanning trees take records in: by what they are and where
// they lie, never by their place in a list, so that conflicts settle the same way whatever
// order a file or an edit leaves the lists in.
bool copper_order(const myObject* a, const myObject* b);
// std::sort by copper_order, giving the same order with each record's fields read once.
void sort_in_copper_order(std::vector<myObject*>& records);

// The fields copper_order compares first, in its order, packed so that the words compare
// as the fields do; most pairs differ in the first word.
using copper_key = std::array<quint64, 6>;
copper_key copper_key_of(const myObject* record);

// A record's key and its position in a list.
struct keyed_record {
  copper_key key;
  int at;
};
// The positions in copper order of the records of a list, given with their keys, for a pass
// that reads the records anyway: the order sort_in_copper_order gives.
std::vector<int> copper_permutation(const std::vector<myObject*>& records,
                                    std::vector<keyed_record> items);
