// SEAM test aids for Sound_Seam.cpp (removed with it): the asynchronous
// events posted and not yet delivered, and the media-control calls the
// stand-ins received.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SSoundSeamEvent {
    int32_t mapId;
    int32_t subtype;
};

const std::vector<SSoundSeamEvent>& SoundSeam_Events();
const std::vector<std::string>& SoundSeam_MciCalls();
void SoundSeam_Clear();
