/*
 * Turns a sound description into WAV bytes in three steps: ParseSound reads the text into a
 * SoundDef, SynthesiseSound mixes its segments into one sample buffer, and EncodeWav puts a header
 * in front of the samples. The range checks sit in the parsing step, and synthesis relies on them,
 * for example on tone frequencies above 0. Segments follow one another through a time cursor
 * unless a line names its own start, so they may overlap and are then summed.
 */
#include "tools/contentc/Sound.h"

#include <algorithm>
#include <cmath>

namespace contentc {
namespace {

constexpr double kTwoPi = 6.283185307179586;

const std::vector<std::string> kSegmentKeys = {"at", "volume", "attack", "decay", "sustain", "release"};

// Zero is accepted, so at=0 or attack=0 is valid; ParseSound rejects a zero segment duration
// separately.
double ParseSeconds(const std::string& text, int32_t line, const std::string& what) {
  double v = ParseFloat(text, line, what);
  if (v < 0.0 || v > kMaxSoundSeconds) {
    throw SourceError(line, what + " must be 0 to " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " seconds");
  }
  return v;
}

// Zero must be refused because an exponential sweep divides by the start frequency. The upper
// bound is half the sample rate, the highest pitch the samples can represent.
double ParseFrequency(const std::string& text, int32_t line) {
  double f = ParseFloat(text, line, "frequency");
  if (f <= 0.0 || f > kSampleRate / 2) throw SourceError(line, "frequency must be above 0 and at most 22050 Hz");
  return f;
}

// Needs seg.duration to be set already, since the end check adds it to the start: at=29.5 with a
// duration of 1 ends at 30.5 and is refused. An absent attribute keeps the default from
// SoundSegment.
void ParseCommon(const SourceLine& l, SoundSegment& seg, double cursor) {
  seg.start = cursor;
  if (auto v = l.Attribute("at")) seg.start = ParseSeconds(*v, l.number, "at");
  if (auto v = l.Attribute("volume")) seg.volume = ParseFloat(*v, l.number, "volume");
  if (auto v = l.Attribute("attack")) seg.attack = ParseSeconds(*v, l.number, "attack");
  if (auto v = l.Attribute("decay")) seg.decay = ParseSeconds(*v, l.number, "decay");
  if (auto v = l.Attribute("sustain")) seg.sustain = ParseFloat(*v, l.number, "sustain");
  if (auto v = l.Attribute("release")) seg.release = ParseSeconds(*v, l.number, "release");
  if (seg.volume < 0.0 || seg.volume > 4.0) throw SourceError(l.number, "volume must be 0 to 4");
  if (seg.sustain < 0.0 || seg.sustain > 1.0) throw SourceError(l.number, "sustain must be 0 to 1");
  if (seg.start + seg.duration > kMaxSoundSeconds) {
    throw SourceError(l.number, "the sound would be longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) +
                                    " seconds");
  }
}

double Envelope(const SoundSegment& s, double t) {
  double level = s.sustain;
  if (s.attack > 0.0 && t < s.attack) {
    level = t / s.attack;
  } else if (s.decay > 0.0 && t < s.attack + s.decay) {
    level = 1.0 - (1.0 - s.sustain) * (t - s.attack) / s.decay;
  }
  // Release scales the level instead of replacing it, so it can overlap attack or decay in a short
  // segment. With duration 1 and release 0.2, the factor stays 1 until 0.8 and is 0.5 at 0.9.
  if (s.release > 0.0) level *= std::clamp((s.duration - t) / s.release, 0.0, 1.0);
  return level;
}

int64_t SampleCount(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }

// xorshift32: a fixed sequence for a given seed, whatever the platform.
uint32_t NextRandom(uint32_t& state) {
  // The state must not be 0, which would yield 0 for ever. ParseSound gives seeds of 1 or more,
  // and these steps never turn a nonzero state into 0.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the host: 0x1234 becomes
// 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

}  // namespace

// The cursor is where the next segment starts if it has no at: after a 1 second tone and a rest of
// 0.5 it stands at 1.5. Lines for volume, length and rest create no segment and skip the shared
// checks at the end of the loop.
SoundDef ParseSound(const std::string& text) {
  SoundDef sound;
  double cursor = 0.0;
  for (const SourceLine& l : TokeniseSource(text)) {
    const std::string& d = l.Directive();
    std::vector<std::string> pos = l.Positional();
    if (d == "volume" || d == "length" || d == "rest") {
      l.CheckKeys({});
      if (pos.size() != 1) throw SourceError(l.number, "usage: " + d + " " + (d == "volume" ? "LEVEL" : "SECONDS"));
      if (d == "volume") {
        sound.volume = ParseFloat(pos[0], l.number, "volume");
        if (sound.volume < 0.0 || sound.volume > 4.0) throw SourceError(l.number, "volume must be 0 to 4");
      } else if (d == "length") {
        sound.length = ParseSeconds(pos[0], l.number, "length");
      } else {
        // A rest only moves the cursor. At the end of the text it adds no silence; a length line
        // does that.
        cursor += ParseSeconds(pos[0], l.number, "rest");
        if (cursor > kMaxSoundSeconds) throw SourceError(l.number, "the sound would be too long");
      }
      continue;
    }
    SoundSegment seg;
    seg.line = l.number;
    if (d == "tone") {
      std::vector<std::string> keys = kSegmentKeys;
      keys.push_back("sweep");
      l.CheckKeys(keys);
      if (pos.size() != 3) throw SourceError(l.number, "usage: tone WAVE FREQ[..FREQ] SECONDS [at=...] [volume=...] ...");
      const std::string& wave = pos[0];
      if (wave == "sine") {
        seg.kind = SoundSegment::Kind::Sine;
      } else if (wave == "square") {
        seg.kind = SoundSegment::Kind::Square;
      } else if (wave == "triangle") {
        seg.kind = SoundSegment::Kind::Triangle;
      } else if (wave == "saw") {
        seg.kind = SoundSegment::Kind::Saw;
      } else {
        throw SourceError(l.number, "unknown wave '" + wave + "' (sine, square, triangle or saw)");
      }
      // "440..880" splits into 440 and 880. A single frequency fills both ends, which makes the
      // sweep constant.
      size_t range = pos[1].find("..");
      if (range == std::string::npos) {
        seg.freq0 = seg.freq1 = ParseFrequency(pos[1], l.number);
      } else {
        seg.freq0 = ParseFrequency(pos[1].substr(0, range), l.number);
        seg.freq1 = ParseFrequency(pos[1].substr(range + 2), l.number);
      }
      if (auto sweep = l.Attribute("sweep")) {
        if (*sweep != "exp" && *sweep != "linear") throw SourceError(l.number, "sweep must be exp or linear");
        seg.exponentialSweep = *sweep == "exp";
      }
      seg.duration = ParseSeconds(pos[2], l.number, "duration");
    } else if (d == "noise") {
      std::vector<std::string> keys = kSegmentKeys;
      keys.push_back("lowpass");
      keys.push_back("seed");
      l.CheckKeys(keys);
      if (pos.size() != 1) throw SourceError(l.number, "usage: noise SECONDS [at=...] [volume=...] [lowpass=HZ] [seed=N] ...");
      seg.kind = SoundSegment::Kind::Noise;
      seg.duration = ParseSeconds(pos[0], l.number, "duration");
      // The default seed is the segment's position, counting tones too, so noise segments without
      // a seed differ from each other. Inserting a segment earlier changes the noise of those
      // after it.
      seg.seed = static_cast<uint32_t>(sound.segments.size() + 1);
      if (auto v = l.Attribute("lowpass")) {
        seg.lowpass = ParseFloat(*v, l.number, "lowpass");
        if (seg.lowpass < 0.0 || seg.lowpass > kSampleRate / 2) throw SourceError(l.number, "lowpass must be 0 to 22050 Hz");
      }
      if (auto v = l.Attribute("seed")) {
        int32_t seed = ParseInt(*v, l.number, "seed");
        if (seed < 1) throw SourceError(l.number, "seed must be 1 or more");
        seg.seed = static_cast<uint32_t>(seed);
      }
    } else {
      throw SourceError(l.number, "unknown directive '" + d + "' (tone, noise, rest, volume or length)");
    }
    if (seg.duration <= 0.0) throw SourceError(l.number, "duration must be above 0");
    ParseCommon(l, seg, cursor);
    // The cursor follows the last segment in the text, not the latest end. After a 5 second tone
    // at 0 and a 0.5 second one with at=1, the next starts at 1.5.
    cursor = seg.start + seg.duration;
    sound.segments.push_back(seg);
  }
  if (sound.segments.empty()) throw SourceError(0, "the sound has no tone or noise segment");
  return sound;
}

std::vector<int16_t> SynthesiseSound(const SoundDef& sound) {
  // The length can extend the sound with silence but never cut it: length 1 with a segment ending
  // at 2 gives 2 seconds, or 88200 samples.
  double end = sound.length;
  for (const SoundSegment& s : sound.segments) end = std::max(end, s.start + s.duration);
  std::vector<double> mix(static_cast<size_t>(SampleCount(end)), 0.0);
  for (const SoundSegment& s : sound.segments) {
    int64_t first = SampleCount(s.start);
    int64_t count = SampleCount(s.duration);
    double phase = 0.0;
    double filtered = 0.0;
    uint32_t state = s.seed;
    // Share of the gap to the new input that the filter closes per sample; 1000 Hz gives about
    // 0.133. With 1, the output equals the input and the filter is off.
    double alpha = s.lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * s.lowpass / kSampleRate) : 1.0;
    for (int64_t i = 0; i < count; ++i) {
      int64_t at = first + i;
      // Start, duration and total are rounded separately, so a segment can reach one sample past
      // the buffer.
      if (at < 0 || at >= static_cast<int64_t>(mix.size())) break;
      double t = static_cast<double>(i) / kSampleRate;
      double value = 0.0;
      if (s.kind == SoundSegment::Kind::Noise) {
        // Maps the largest 32-bit value, 4294967295, to exactly 1 and the smallest state, 1, to
        // just above -1.
        double white = static_cast<double>(NextRandom(state)) / 2147483647.5 - 1.0;
        filtered += alpha * (white - filtered);
        value = filtered;
      } else {
        // Phase counts cycles from 0 to below 1, so only the sine needs the factor of two pi.
        switch (s.kind) {
          case SoundSegment::Kind::Sine: value = std::sin(kTwoPi * phase); break;
          case SoundSegment::Kind::Square: value = phase < 0.5 ? 1.0 : -1.0; break;
          case SoundSegment::Kind::Triangle: value = 1.0 - 4.0 * std::abs(phase - 0.5); break;
          case SoundSegment::Kind::Saw: value = 2.0 * phase - 1.0; break;
          case SoundSegment::Kind::Noise: break;
        }
        double progress = s.duration > 0.0 ? t / s.duration : 0.0;
        // Halfway from 220 to 880 Hz, the exponential sweep is at 440 and the linear one at 550.
        double freq = s.exponentialSweep ? s.freq0 * std::pow(s.freq1 / s.freq0, progress)
                                         : s.freq0 + (s.freq1 - s.freq0) * progress;
        // Accumulated phase keeps a sweep free of jumps.
        phase += freq / kSampleRate;
        // Dropping whole cycles keeps the phase in the range that the square, triangle and saw
        // formulas expect.
        phase -= std::floor(phase);
      }
      mix[static_cast<size_t>(at)] += value * s.volume * Envelope(s, t);
    }
  }
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // Clipping happens once, after all segments are summed, and must precede the cast because a
    // larger value would not fit 16 bits. Full scale is 32767 both ways.
    double v = std::clamp(mix[i] * sound.volume, -1.0, 1.0);
    samples[i] = static_cast<int16_t>(std::lround(v * 32767.0));
  }
  return samples;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. One second of
  // sound has 88200 data bytes and stores 88236 here.
  PutU32(out, 36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  PutU32(out, 16);               // format block size
  PutU16(out, 1);                // PCM
  PutU16(out, 1);                // mono
  PutU32(out, kSampleRate);      // sample rate
  PutU32(out, kSampleRate * 2);  // bytes per second
  PutU16(out, 2);                // bytes per frame
  PutU16(out, 16);               // bits per sample
  tag("data");
  PutU32(out, dataBytes);
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace contentc
