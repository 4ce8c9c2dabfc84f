// Decodes the game's sound files (Ogg Vorbis, MP3) into float samples for the mixer.
#include "engine/platform/SoundDecoder.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace eng {
namespace {

// Turns a whole sound file held in memory into interleaved float samples clamped to -1..1, with at
// most two channels. decodeSound picks a decoder from the leading bytes and empties the output
// before decoding and again after a failure, so a decoder may fail with partial data in it. Both
// decoders stop at kMaxDecodedFrames and keep what came before damage or a cut. vorbisfile pulls
// its input through a MemoryReader, which borrows the bytes and keeps pos at or below size.
struct MemoryReader {
    const uint8_t* bytes;
    size_t size;
    size_t pos;
};

size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Whole items only: with 10 bytes left and items of 4, two are copied and pos moves by 8.
    // Answering 0 tells vorbisfile that the data has ended.
    const size_t items = std::min(count, (r->size - r->pos) / size);
    std::memcpy(ptr, r->bytes + r->pos, items * size);
    r->pos += items * size;
    return items;
}

bool decodeVorbis(const uint8_t* bytes, size_t size, PcmSound& out, std::string& why) {
    MemoryReader reader{bytes, size, 0};
    // Read as a stream, front to back: a seekable open looks for the end first and so refuses a file
    // whose tail is cut off, although everything before the cut is good.
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        why = "not a readable Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
        ov_clear(&file);
        why = "an Ogg Vorbis stream with an unusable format";
        return false;
    }
    out.sampleRate = static_cast<int>(info->rate);
    out.channels = std::min(info->channels, 2);
    // The count before the cap at two, against which later links are compared. If a mono link
    // followed a stereo one unchecked, the copy below would read pcm[1] where only pcm[0] exists.
    const int streamChannels = info->channels;
    int first = -1;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long n = ov_read_float(&file, &pcm, 4096, &link);
        if (n == OV_HOLE) continue; // a gap in the data: skip it, as players do
        if (n <= 0) break;          // the end, or damage past which nothing sensible follows
        if (first < 0) first = link;
        if (link != first) {
            // A chained stream may change its format; the first one is the sound.
            vorbis_info* linkInfo = ov_info(&file, link);
            if (!linkInfo || linkInfo->channels != streamChannels || linkInfo->rate != info->rate) break;
        }
        // Cannot wrap below zero, because the loop ends as soon as the cap is reached.
        const size_t room = kMaxDecodedFrames - out.frames();
        const size_t frames = std::min(static_cast<size_t>(n), room);
        // pcm holds one array per channel, so this interleaves them: left 0, right 0, left 1,
        // right 1. Channels past the second are dropped, not mixed in.
        for (size_t i = 0; i < frames; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(std::clamp(pcm[c][i], -1.f, 1.f));
        if (out.frames() >= kMaxDecodedFrames) break;
    }
    ov_clear(&file);
    if (out.samples.empty()) {
        why = "an Ogg Vorbis stream without samples";
        return false;
    }
    return true;
}

bool isMp3FrameHeader(const uint8_t* b, size_t size) {
    if (size < 4) return false;
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const int version = (b[1] >> 3) & 3; // 1 is reserved
    const int layer = (b[1] >> 1) & 3;   // 0 is reserved
    const int bitrate = (b[2] >> 4) & 15;
    const int rate = (b[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

void initMpg123Once() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

bool decodeMp3(const uint8_t* bytes, size_t size, PcmSound& out, std::string& why) {
    initMpg123Once();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        why = "no MP3 decoder";
        return false;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, then allows just 32-bit float at each supported rate.
    // The loop below reads the buffer as floats and depends on this.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(mh) != MPG123_OK) {
        mpg123_delete(mh);
        why = "the MP3 decoder does not start";
        return false;
    }
    std::vector<unsigned char> buffer(32768);
    size_t done = 0;
    int channels = 0;
    long rate = 0;
    bool formatChanged = false;
    // The whole file is fed in this first call; the later calls pass no input and only drain what
    // is still to be decoded.
    int ret = mpg123_decode(mh, bytes, size, buffer.data(), buffer.size(), &done);
    for (;;) {
        if (ret == MPG123_NEW_FORMAT) {
            long r = 0;
            int ch = 0, enc = 0;
            mpg123_getformat(mh, &r, &ch, &enc);
            // Zero channels means that no format has been announced yet; the first one announced
            // becomes the sound's format.
            if (channels == 0) {
                channels = ch;
                rate = r;
            } else if (ch != channels || r != rate) {
                formatChanged = true; // a stream that changes its format mid-way: keep the first part
            }
        }
        // Leaves before the copy, so samples in the new format never join those of the old one.
        if (formatChanged) break;
        if (done > 0 && channels > 0) {
            const float* f = reinterpret_cast<const float*>(buffer.data());
            // done counts bytes: a full buffer of 32768 holds 8192 floats, which is 4096 stereo
            // frames.
            const size_t count = done / sizeof(float);
            const size_t frames = std::min(count / static_cast<size_t>(channels), kMaxDecodedFrames - out.frames());
            const int keep = std::min(channels, 2);
            for (size_t i = 0; i < frames; ++i)
                for (int c = 0; c < keep; ++c)
                    out.samples.push_back(std::clamp(f[i * static_cast<size_t>(channels) + static_cast<size_t>(c)], -1.f, 1.f));
            out.channels = keep;
            if (out.frames() >= kMaxDecodedFrames) break;
        }
        // Tested after the copy, because the call that reports the end may also have delivered
        // samples. A request for more input counts as the end, since everything was fed at the
        // start.
        if (ret == MPG123_ERR || ret == MPG123_NEED_MORE || ret == MPG123_DONE) break;
        ret = mpg123_decode(mh, nullptr, 0, buffer.data(), buffer.size(), &done);
    }
    mpg123_delete(mh);
    // rate is still 0 when the decoder never announced a format.
    if (out.samples.empty() || rate < 1000) {
        why = "an MP3 stream without samples";
        out.samples.clear();
        return false;
    }
    out.sampleRate = static_cast<int>(rate);
    return true;
}

} // namespace

SoundFormat detectSoundFormat(const uint8_t* bytes, size_t size) {
    if (!bytes) return SoundFormat::Unknown;
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return SoundFormat::OggVorbis;
    // An ID3v2 tag header is 10 bytes long. A tagged file is taken as MP3 without looking for a
    // frame behind the tag, so other content is first turned down in decodeMp3.
    if (size >= 10 && std::memcmp(bytes, "ID3", 3) == 0) return SoundFormat::Mp3;
    if (isMp3FrameHeader(bytes, size)) return SoundFormat::Mp3;
    return SoundFormat::Unknown;
}

bool decodeSound(const uint8_t* bytes, size_t size, PcmSound& out, std::string& why) {
    out = PcmSound();
    bool ok = false;
    switch (detectSoundFormat(bytes, size)) {
    case SoundFormat::OggVorbis: ok = decodeVorbis(bytes, size, out, why); break;
    case SoundFormat::Mp3: ok = decodeMp3(bytes, size, out, why); break;
    case SoundFormat::Unknown: why = size == 0 ? "an empty file" : "neither Ogg Vorbis nor MP3"; break;
    }
    if (!ok) out = PcmSound();
    return ok;
}

} // namespace eng
