#pragma once

#include <cstdint>
#include <vector>

// Sorts line indices by the key of each line (keys[index]), ascending; indices
// with equal keys keep their order, so sorting by one key and then by another
// orders by the second and breaks its ties by the first.
void StableSortByKey(std::vector<int32_t>& indices, const std::vector<uint32_t>& keys);
