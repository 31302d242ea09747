// Skeleton data for tests: an atlas over one page image and a skeleton of
// two bones (root, and "arm" 10 pixels right of it), three slots ("body" a
// region, "arm" a mesh, "hitbox" a 20 x 20 bounding box around the root)
// and two animations ("move": the root goes 30 pixels right over 1 second;
// "wave": the arm turns 90 degrees over 0.5 second), scrambled into the
// data of a skeleton sprite record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SkeletonFixture {

// The page image: 8 x 8, red on its left half, blue on its right. The atlas
// states the page as 4 x 4 (the decoded size wins).
std::vector<uint8_t> PageImage();
std::string AtlasText();
std::string SkeletonText();
// The five words and the data of a skeleton sprite record (texts scrambled).
std::vector<uint8_t> Record(const std::string& skeleton = SkeletonText(), const std::string& atlas = AtlasText());

} // namespace SkeletonFixture
