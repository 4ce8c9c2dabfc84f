// Additive/subtractive synthesis of short effects from a list of voices, and the two encoders.
#include "Sound.h"

#include <algorithm>
#include <cmath>

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include "Rng.h"

namespace assetgen {

namespace {
// Turns a JSON list of voices into one mono float buffer, which either encoder then compresses
// into a byte string. Synthesis runs over the voices twice, first to size the buffer and then to
// add each voice into it, and scales the sum to the wanted peak at the end. Noise draws from a
// generator seeded by the sound's name and the voice's index. Both encoders clear their output
// first and return false when setup fails or nothing was written.
constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles, and only its fraction matters. Square and saw peak at 0.7 instead of 1, and
// an unrecognised kind falls through to noise, the one case that uses rng.
float wave(const std::string& kind, double phase, Rng& rng) {
    double f = phase - std::floor(phase);
    if (kind == "sine") return float(std::sin(kTwoPi * f));
    if (kind == "triangle") return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    if (kind == "square") return f < 0.5 ? 0.7f : -0.7f;
    if (kind == "saw") return float(2 * f - 1) * 0.7f;
    return rng.range(-1.f, 1.f); // noise
}
} // namespace

std::vector<float> synthesise(const Params& p, const std::string& seedName) {
    const auto& raw = p.raw();
    std::vector<float> mix;
    if (!raw.HasMember("voices") || !raw["voices"].IsArray()) {
        p.error("a sound needs \"voices\"");
        return mix;
    }
    double total = 0;
    for (const auto& v : raw["voices"].GetArray()) {
        if (!v.IsObject()) continue;
        double start = v.HasMember("start") ? v["start"].GetDouble() : 0;
        double dur = v.HasMember("duration") ? v["duration"].GetDouble() : 0.2;
        // The buffer must reach the end of the latest voice: start 0.1 plus duration 0.3, with the
        // default tail, gives 0.42 s or 18522 samples.
        total = std::max(total, start + dur);
    }
    total += p.num("tail", 0.02f);
    size_t n = size_t(std::ceil(total * kSampleRate));
    mix.assign(n, 0.f);
    int vi = 0;
    // A numbered sequence of sounds can rise by a fixed interval from one to the next.
    double transpose = std::pow(2.0, p.step() * double(p.num("semitonesPerStep", 0)) / 12.0);
    for (const auto& v : raw["voices"].GetArray()) {
        if (!v.IsObject()) continue;
        // A missing or non-numeric value falls back to the default.
        auto get = [&](const char* k, double def) { return v.HasMember(k) && v[k].IsNumber() ? v[k].GetDouble() : def; };
        std::string kind = v.HasMember("wave") && v["wave"].IsString() ? v["wave"].GetString() : "sine";
        double start = get("start", 0), dur = get("duration", 0.2);
        // freqEnd defaults to the untransposed freq, because the transposition is applied to both
        // ends here.
        double f0 = get("freq", 440) * transpose, f1 = get("freqEnd", get("freq", 440)) * transpose;
        // The floor on attack keeps t / attack defined when the spec gives 0.
        double attack = std::max(get("attack", 0.004), 1e-4), gain = get("gain", 0.5);
        double decayPow = get("decay", 3.0);        // exponent of the fade towards the end
        double vibRate = get("vibratoRate", 0), vibDepth = get("vibratoDepth", 0);
        double cut0 = get("cutoff", 0), cut1 = get("cutoffEnd", cut0); // one-pole low pass, Hz (0 = none)
        double hp = get("highpass", 0);
        // Pairs of frequency ratio and gain. Entries of another form are skipped, and an empty
        // list becomes the plain fundamental.
        std::vector<std::pair<double, double>> partials;
        if (v.HasMember("partials") && v["partials"].IsArray())
            for (const auto& pr : v["partials"].GetArray())
                if (pr.IsArray() && pr.Size() == 2) partials.emplace_back(pr[0].GetDouble(), pr[1].GetDouble());
        if (partials.empty()) partials.emplace_back(1.0, 1.0);
        // The index gives every voice its own seed, so inserting a voice changes the seeds of
        // those after it.
        Rng rng(seedName + "#" + std::to_string(vi++));
        size_t s0 = size_t(start * kSampleRate), len = size_t(dur * kSampleRate);
        std::vector<double> phases(partials.size(), 0.0);
        double lp = 0, hpPrev = 0, hpOut = 0;
        for (size_t i = 0; i < len && s0 + i < n; ++i) {
            double t = double(i) / kSampleRate, u = dur > 0 ? t / dur : 1;
            // Exponential sweep between the two frequencies.
            double f = f0 * std::pow(f1 / f0, u);
            if (vibRate > 0) f *= 1 + vibDepth * std::sin(kTwoPi * vibRate * t);
            // Linear attack times a power fade that reaches 0 at the voice's end; halfway through,
            // decay 3 leaves 0.5^3 = 0.125.
            double env = std::min(1.0, t / attack) * std::pow(std::max(0.0, 1 - u), decayPow);
            double s = 0;
            for (size_t k = 0; k < partials.size(); ++k) {
                // Phase is accumulated per sample because the frequency moves; multiplying the
                // current frequency by t would give the wrong pitch during a sweep or vibrato.
                phases[k] += f * partials[k].first / kSampleRate;
                // Higher partials die away faster, as they do on struck bells and glasses.
                double pk = partials[k].first > 1 ? std::pow(std::max(0.0, 1 - u), partials[k].first * 0.5) : 1;
                s += wave(kind, phases[k], rng) * partials[k].second * pk;
            }
            if (cut0 > 0) {
                // The cutoff glides exponentially, and the 1 Hz floor on its end keeps the ratio
                // positive. At 1000 Hz the coefficient below is about 0.133.
                double fc = cut0 * std::pow(std::max(cut1, 1.0) / cut0, u);
                double a = 1 - std::exp(-kTwoPi * fc / kSampleRate);
                lp += a * (s - lp);
                s = lp;
            }
            if (hp > 0) {
                // One-pole high pass, fed by the low pass when both are set. It keeps the previous
                // input and output, so hpPrev must be updated after hpOut.
                double rc = 1 / (kTwoPi * hp), dt = 1.0 / kSampleRate, a = rc / (rc + dt);
                hpOut = a * (hpOut + s - hpPrev);
                hpPrev = s;
                s = hpOut;
            }
            // The envelope comes after the filters, so their state follows the unfaded tone. The
            // sum may exceed 1 until it is normalised.
            mix[s0 + i] += float(s * env * gain);
        }
    }
    // Normalise to the wanted peak and fade the last few milliseconds so nothing clicks.
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    float target = p.num("peak", 0.8f);
    // Silence is left alone, since there is no peak to divide by.
    if (peak > 0) {
        float k = target / peak;
        for (float& s : mix) s *= k;
    }
    // 44100 / 200 is 220 samples, about 5 ms. The last sample is multiplied by 0, and a shorter
    // buffer is faded whole.
    size_t fade = std::min<size_t>(mix.size(), kSampleRate / 200);
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= float(i) / float(fade);
    return mix;
}

bool encodeOgg(const std::vector<float>& samples, float quality, uint32_t serial, std::string& out) {
    out.clear();
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // Masking to 31 bits keeps the serial non-negative as an int.
    ogg_stream_init(&os, int(serial & 0x7fffffff));
    ogg_packet h, hc, hcode;
    // The three header packets must come first in the stream; flushing them before any samples
    // makes the audio start on a new page.
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    // A page points into memory owned by the stream, so its bytes are copied before the next page
    // is requested.
    auto emit = [&](const ogg_page& pg) {
        out.append(reinterpret_cast<const char*>(pg.header), pg.header_len);
        out.append(reinterpret_cast<const char*>(pg.body), pg.body_len);
    };
    while (ogg_stream_flush(&os, &og) != 0) emit(og);
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t chunk = std::min<size_t>(1024, samples.size() - pos);
        // Once the samples run out, writing 0 tells the encoder that the stream ends. Empty input
        // gets here on the first pass.
        if (chunk == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(chunk));
            std::copy(samples.begin() + pos, samples.begin() + pos + chunk, buf[0]);
            vorbis_analysis_wrote(&vd, int(chunk));
            pos += chunk;
        }
        // The encoder buffers internally, so one chunk may yield no block or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    emit(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Pages still held back are forced out after the final chunk, and eos is set regardless so
        // that the outer loop ends.
        if (chunk == 0 && !eos) {
            while (ogg_stream_flush(&os, &og) != 0) {
                emit(og);
                if (ogg_page_eos(&og)) eos = true;
            }
            eos = true;
        }
    }
    // Torn down in reverse order of setup, as the block depends on the dsp state and that on the
    // info.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return !out.empty();
}

bool encodeMp3(const std::vector<float>& samples, int kbps, std::string& out) {
    out.clear();
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 0);          // no info frame
    lame_set_write_id3tag_automatic(gf, 0); // no ID3 tags
    // Applies the settings above, so they all have to be made before this call.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<short> pcm(samples.size());
    // Clamping first keeps the rounded value within a short: 1 becomes 32767 and -1 becomes
    // -32767.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    // Worst-case output size: 44100 samples reserve 62325 bytes. The constant part also leaves
    // room for the flush, which reuses this buffer.
    std::vector<unsigned char> buf(size_t(1.25 * pcm.size()) + 7200);
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), buf.data(), int(buf.size()));
    if (n < 0) {
        lame_close(gf);
        return false;
    }
    out.append(reinterpret_cast<const char*>(buf.data()), size_t(n));
    // The encoder holds back its last samples; without the flush the end of the sound would be
    // lost.
    n = lame_encode_flush(gf, buf.data(), int(buf.size()));
    if (n > 0) out.append(reinterpret_cast<const char*>(buf.data()), size_t(n));
    lame_close(gf);
    return !out.empty();
}

} // namespace assetgen
