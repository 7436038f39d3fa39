/*
 * Compresses a clip to a mono Ogg Vorbis file. Samples go into libvorbis, which cuts them into
 * blocks and turns these into packets; libogg gathers the packets into pages, and the pages go to
 * disk. One struct holds the library state for the whole run, and its destructor releases it on
 * each way out. The order is fixed: set up the encoder, write the headers, feed the samples chunk
 * by chunk while draining finished pages, then signal the end and drain again.
 */
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

#include "Sound.h"

namespace soundgen {

namespace {

// Frames handed to the encoder at a time.
constexpr int kChunk = 1024;
// The stream's serial number: fixed, so that the same sound always makes the same file.
constexpr int kSerial = 0x46463031;

struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once `dsp` and `block` are initialised, so that an early return does not clear state
    // that was never set up.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kSerial);
    }
    ~Encoder() {
        // The teardown reverses the setup: the block refers to `dsp`, and `dsp` refers to `info`,
        // so each goes before what it points to.
        ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, file) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) ==
               static_cast<std::size_t>(page.body_len);
}

// Encodes what the encoder has been given so far and writes the pages that are full.
bool Drain(Encoder& encoder, std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    // One chunk may complete no block or several, so each level loops until it has nothing left to
    // give.
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet)) {
            ogg_stream_packetin(&encoder.stream, &packet);
            while (ogg_stream_pageout(&encoder.stream, &page)) {
                if (!WritePage(file, page)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

bool WriteOgg(const std::string& path, const Sound& sound, float quality) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file) {
        return false;
    }
    Encoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, 1, sound.sampleRate, quality) != 0) {
        return false;
    }
    vorbis_comment_add_tag(&encoder.comment, "ENCODER", "fourfall soundgen");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    encoder.dspReady = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                              &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // The audio starts on a page of its own, as players expect.
    while (ogg_stream_flush(&encoder.stream, &page)) {
        if (!WritePage(file.get(), page)) {
            return false;
        }
    }
    for (std::size_t at = 0; at < sound.samples.size(); at += kChunk) {
        // Ranges from 1 to kChunk: 2500 samples go in as 1024, 1024 and 452. It must not be 0
        // here, because a count of zero tells libvorbis that the stream has ended.
        const int count =
            static_cast<int>(std::min<std::size_t>(kChunk, sound.samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        for (int i = 0; i < count; ++i) {
            buffer[0][i] = static_cast<float>(sound.samples[at + i]) / 32768.0f;
        }
        vorbis_analysis_wrote(&encoder.dsp, count);
        if (!Drain(encoder, file.get())) {
            return false;
        }
    }
    // The last packet then carries the end-of-stream mark, which makes `Drain` get the final page
    // even if it is not full.
    vorbis_analysis_wrote(&encoder.dsp, 0);  // the end of the stream
    // Flushing brings out write errors still hidden in the buffer; the result of the closing
    // `fclose` is discarded.
    return Drain(encoder, file.get()) && std::fflush(file.get()) == 0;
}

}  // namespace soundgen
