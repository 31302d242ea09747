// Writes a sine tone as an Ogg Vorbis file, for the test sounds the build
// makes:  ogg_tone <file> <channels 1|2> <rate> <seconds> <frequency>
// The tone starts and ends at full level (no fade), so a stream that wraps
// around at its end can be checked for gaps.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <vorbis/vorbisenc.h>

namespace {

bool OggTone_WritePages(ogg_stream_state* stream, FILE* out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) != static_cast<size_t>(page.header_len))
            return false;
        if (std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) != static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s file channels rate seconds frequency\n", argv[0]);
        return 2;
    }
    const int channels = std::atoi(argv[2]);
    const long rate = std::atol(argv[3]);
    const double seconds = std::atof(argv[4]);
    const double frequency = std::atof(argv[5]);
    if ((channels != 1 && channels != 2) || rate < 8000 || rate > 192000 || seconds <= 0 || seconds > 60) {
        std::fprintf(stderr, "%s: bad arguments\n", argv[0]);
        return 2;
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
        std::fprintf(stderr, "%s: the encoder refused the settings\n", argv[0]);
        return 1;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4C6F6F6D);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    bool ok = OggTone_WritePages(&stream, out, true);

    const long total = std::lround(seconds * static_cast<double>(rate));
    const double step = 2.0 * M_PI * frequency / static_cast<double>(rate);
    long written = 0;
    bool ended = false;
    while (ok && !ended) {
        const long n = total - written < 1024 ? total - written : 1024;
        if (n <= 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                const float v = static_cast<float>(0.5 * std::sin(step * static_cast<double>(written + i)));
                for (int c = 0; c < channels; ++c) buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            written += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                if (!OggTone_WritePages(&stream, out, false)) ok = false;
                if (packet.e_o_s) ended = true;
            }
        }
    }
    if (ok) ok = OggTone_WritePages(&stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (std::fclose(out) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
