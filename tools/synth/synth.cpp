// Writes the game's sound effects as mono 44.1 kHz WAV files, and its two music loops (menu and
// level) at 8 kHz: soft plucked tones need no more. Stored as IMA ADPCM, a quarter of PCM.
//
//   inkfall_synth [out_dir]      (default: content/sounds)
//
// Everything is synthesised from fixed seeds, so a run always writes the same bytes and the
// committed WAV files can be regenerated at any time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
// The WAV files' IMA ADPCM blocks (see WriteWav).
constexpr int kBlockBytes = 512;
constexpr int kBlockSamples = 1 + (kBlockBytes - 4) * 2;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<double>;

int SamplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// xorshift64*: tiny and identical on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Uniform in [-1, 1).
  double Bipolar() { return Unit() * 2.0 - 1.0; }
  // Uniform in [0, 1).
  double Unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint64_t state_;
};

// RBJ biquad; the coefficients may be changed every sample for swept filters.
class Biquad {
 public:
  void LowPass(double freq, double q) { Set(freq, q, Kind::Low); }
  void HighPass(double freq, double q) { Set(freq, q, Kind::High); }
  void BandPass(double freq, double q) { Set(freq, q, Kind::Band); }

  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  enum class Kind { Low, High, Band };

  void Set(double freq, double q, Kind kind) {
    const double w = kTwoPi * freq / kRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (kind) {
      case Kind::Low:
        b0_ = b2_ = (1.0 - cw) / 2.0 / a0;
        b1_ = (1.0 - cw) / a0;
        break;
      case Kind::High:
        b0_ = b2_ = (1.0 + cw) / 2.0 / a0;
        b1_ = -(1.0 + cw) / a0;
        break;
      case Kind::Band:  // 0 dB at the centre
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
        break;
    }
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
  }

  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Linear attack then a smooth (raised-cosine) fade so one-shots start and end on silence.
void ApplyEdges(Samples& s, double attackSeconds, double releaseSeconds) {
  const int n = static_cast<int>(s.size());
  const int attack = std::min(n, SamplesFor(attackSeconds));
  const int release = std::min(n, SamplesFor(releaseSeconds));
  for (int i = 0; i < attack; ++i) s[i] *= static_cast<double>(i) / attack;
  for (int i = 0; i < release; ++i) {
    const double t = static_cast<double>(i + 1) / release;  // 1/release .. 1
    s[n - release + i] *= 0.5 + 0.5 * std::cos(kPi * t);
  }
}

double Peak(const Samples& s) {
  double peak = 0.0;
  for (const double v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

void Normalize(Samples& s, double peakDb) {
  const double peak = Peak(s);
  if (peak <= 0.0) return;
  const double gain = std::pow(10.0, peakDb / 20.0) / peak;
  for (double& v : s) v *= gain;
}

// A struck bar: a few inharmonic partials, each dying away at its own rate.
void AddBell(Samples& out, double start, double freq, double level, double length) {
  struct Partial {
    double ratio, amp, decay;
  };
  constexpr Partial kPartials[] = {
      {1.0, 1.0, 0.55}, {2.0, 0.18, 0.30}, {2.76, 0.30, 0.16}, {5.40, 0.07, 0.07}};
  const int first = SamplesFor(start);
  const int count = std::min(SamplesFor(length), static_cast<int>(out.size()) - first);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.003);
    double v = 0.0;
    for (const auto& p : kPartials) {
      const double f = freq * p.ratio;
      // A slightly detuned twin gives the ring a slow shimmer.
      v += p.amp * std::exp(-t / p.decay) *
           (std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * f * 1.0015 * t + 1.0));
    }
    out[first + i] += level * attack * v;
  }
}

// A soft, rounded tone for the fail jingle: sine with a little 2nd and 3rd harmonic.
void AddSoftNote(Samples& out, double start, double length, double freq, double vibrato) {
  const int first = SamplesFor(start);
  const int count = std::min(SamplesFor(length), static_cast<int>(out.size()) - first);
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = freq * (1.0 + vibrato * std::sin(kTwoPi * 5.0 * t));
    phase += kTwoPi * f / kRate;
    const double attack = std::min(1.0, t / 0.02);
    const double tail = length - t;
    const double release = std::clamp(tail / 0.12, 0.0, 1.0);
    const double body = std::exp(-t / 0.45);
    const double v = std::sin(phase) + 0.22 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
    out[first + i] += attack * release * release * body * v;
  }
}

Samples Click() {
  Samples s(SamplesFor(0.040));
  Random rng(0xC11C);
  Biquad band;
  band.BandPass(2600.0, 1.2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = std::sin(kTwoPi * 1750.0 * t) * std::exp(-t / 0.007) +
                        0.25 * std::sin(kTwoPi * 3300.0 * t) * std::exp(-t / 0.003);
    const double tick = band.Process(rng.Bipolar()) * std::exp(-t / 0.004);
    s[i] = 0.8 * tone + 0.9 * tick;
  }
  ApplyEdges(s, 0.0005, 0.008);
  Normalize(s, -8.0);
  return s;
}

// Running water as a seamless loop. The noise is one period long and every modulation repeats
// a whole number of times per period; the filters run over the period several times and only
// the last pass is kept, so their state at the end meets the state at the start.
Samples Pour() {
  // A loop: whole ADPCM blocks (about 1.5 s), so no padding breaks its seam.
  const int n = SamplesFor(1.5) / kBlockSamples * kBlockSamples;
  const double period = static_cast<double>(n) / kRate;
  Random rng(0x9A7E5);
  Samples noise(n);
  for (double& v : noise) v = rng.Bipolar();

  Biquad body, bodyLow, hiss, soften;
  hiss.HighPass(4500.0, 0.7);
  soften.LowPass(7000.0, 0.7);
  Samples s(n);
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int i = 0; i < n; ++i) {
      const double u = static_cast<double>(i) / n;  // position in the loop, 0..1
      const double sweep = 0.55 * std::sin(kTwoPi * 2.0 * u) +
                           0.30 * std::sin(kTwoPi * 5.0 * u + 1.3) +
                           0.15 * std::sin(kTwoPi * 11.0 * u + 0.4);
      body.BandPass(950.0 * std::pow(1.45, sweep), 0.9);
      bodyLow.BandPass(420.0 * std::pow(1.3, -sweep), 1.1);
      const double swell =
          1.0 + 0.18 * std::sin(kTwoPi * 3.0 * u + 2.1) + 0.10 * std::sin(kTwoPi * 7.0 * u + 0.7);
      const double x = noise[i];
      const double v = 0.9 * body.Process(x) + 0.6 * bodyLow.Process(x) + 0.10 * hiss.Process(x);
      const double y = soften.Process(v * swell);
      if (pass == kPasses - 1) s[i] = y;
    }
  }

  // Bubbles: short rising chirps; one that runs past the end wraps to the start.
  const int bubbles = static_cast<int>(22 * period);
  for (int b = 0; b < bubbles; ++b) {
    const int start = static_cast<int>(rng.Unit() * n);
    const double f0 = rng.Range(450.0, 1300.0);
    const double decay = rng.Range(0.006, 0.018);
    const double amp = rng.Range(0.08, 0.22);
    const int len = SamplesFor(decay * 6.0);
    double phase = 0.0;
    for (int k = 0; k < len; ++k) {
      const double t = static_cast<double>(k) / kRate;
      phase += kTwoPi * f0 * (1.0 + 1.5 * t / (decay * 6.0)) / kRate;
      const double attack = std::min(1.0, t / 0.001);
      s[(start + k) % n] += amp * attack * std::exp(-t / decay) * std::sin(phase);
    }
  }
  Normalize(s, -7.0);
  return s;
}

Samples Chime() {
  Samples s(SamplesFor(1.2));
  // C6, E6, G6: a bright major arpeggio going up.
  AddBell(s, 0.00, 1046.50, 0.80, 1.2);
  AddBell(s, 0.14, 1318.51, 0.85, 1.06);
  AddBell(s, 0.28, 1567.98, 1.00, 0.92);
  ApplyEdges(s, 0.0, 0.12);
  Normalize(s, -6.0);
  return s;
}

Samples Star() {
  Samples s(SamplesFor(0.30));
  double phase = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The ping bends up a touch as it starts, which reads as "sparkle" rather than "beep".
    const double glide = 1.0 + 0.03 * std::sin(0.5 * kPi * std::min(1.0, t / 0.03));
    phase += kTwoPi * 2093.0 * glide / kRate;
    double v = std::sin(phase) * std::exp(-t / 0.075);
    v += 0.2 * std::sin(2.76 * phase) * std::exp(-t / 0.03);
    if (t > 0.045) {
      const double t2 = t - 0.045;
      const double attack = 0.5 - 0.5 * std::cos(kPi * std::min(1.0, t2 / 0.006));
      const double shimmer = 1.0 + 0.25 * std::sin(kTwoPi * 28.0 * t2);
      v += 0.55 * attack * std::sin(kTwoPi * 3136.0 * t2) * std::exp(-t2 / 0.07) * shimmer;
    }
    s[i] = v;
  }
  ApplyEdges(s, 0.001, 0.05);
  Normalize(s, -7.0);
  return s;
}

Samples Sizzle() {
  Samples s(SamplesFor(0.5));
  Random rng(0x5122);
  Biquad high1, high2, top, air, crackleTone, flutter;
  high1.HighPass(2800.0, 0.7);
  high2.HighPass(2800.0, 0.7);
  top.LowPass(9500.0, 0.7);
  air.BandPass(5500.0, 1.0);
  crackleTone.BandPass(3800.0, 1.4);
  flutter.LowPass(25.0, 0.7);
  double crackle = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = rng.Bipolar();
    const double hiss = top.Process(high2.Process(high1.Process(x))) + 0.8 * air.Process(x);
    // Slow random wobble in loudness, like steam escaping unevenly.
    const double wobble = std::max(0.3, 1.0 + 8.0 * flutter.Process(rng.Bipolar()));
    // Sparse little crackles of water hitting the hot surface.
    if (rng.Unit() < 0.0012) crackle = rng.Range(0.6, 1.0);
    crackle *= 0.97;
    const double pops = crackleTone.Process(crackle * rng.Bipolar());
    const double env = std::min(1.0, t / 0.015) * std::exp(-t / 0.30);
    s[i] = env * (0.5 * hiss * wobble + 1.6 * pops);
  }
  ApplyEdges(s, 0.0, 0.08);
  Normalize(s, -6.0);
  return s;
}

Samples Pop() {
  Samples s(SamplesFor(0.15));
  Random rng(0x909);
  Biquad dull;
  dull.LowPass(600.0, 0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 70.0 + 120.0 * std::exp(-t / 0.025);
    phase += kTwoPi * f / kRate;
    const double thud = std::sin(phase) * std::exp(-t / 0.035);
    const double puff = dull.Process(rng.Bipolar()) * std::exp(-t / 0.008);
    s[i] = thud + 0.8 * puff;
  }
  ApplyEdges(s, 0.002, 0.03);
  Normalize(s, -6.0);
  return s;
}

Samples Fail() {
  Samples s(SamplesFor(0.6));
  // G4 down to E-flat 4: a soft minor third, more "oh well" than "game over".
  AddSoftNote(s, 0.00, 0.27, 392.00, 0.0);
  AddSoftNote(s, 0.24, 0.36, 311.13, 0.004);
  ApplyEdges(s, 0.0, 0.04);
  Normalize(s, -9.0);
  return s;
}

// A dog reached: a short happy "yip" (a bright glide up and back, shaped by two formants),
// then two quick bell notes a fifth apart.
Samples Treat() {
  Samples s(SamplesFor(0.55));
  Biquad mouth, nose;
  mouth.BandPass(1400.0, 2.5);
  nose.BandPass(2900.0, 3.0);
  double phase = 0.0;
  const int yip = SamplesFor(0.13);
  for (int i = 0; i < yip; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = t / 0.13;
    // Up quickly, then falling back a little: a bark that smiles.
    const double f = 520.0 + 620.0 * std::sin(kPi * std::min(1.0, x * 1.4)) * (1.0 - 0.3 * x);
    phase += kTwoPi * f / kRate;
    const double saw = 2.0 * (phase / kTwoPi - std::floor(phase / kTwoPi)) - 1.0;
    const double env = std::sin(kPi * x) * std::sin(kPi * x);
    s[static_cast<std::size_t>(i)] +=
        env * (0.8 * mouth.Process(saw) + 0.45 * nose.Process(saw) + 0.25 * std::sin(phase));
  }
  AddBell(s, 0.11, 1046.5, 0.22, 0.44);
  AddBell(s, 0.19, 1568.0, 0.18, 0.36);
  ApplyEdges(s, 0.002, 0.06);
  Normalize(s, -7.0);
  return s;
}

// Music: whole bars at a fixed tempo, every note's tail wrapped round to the start, so the
// loop's end runs into its beginning without a seam.
constexpr int kMusicRate = 8000;

struct Note {
  double beat;   // start, in beats from the loop's start
  double midi;   // pitch
  double level;  // loudness
  double decay;  // seconds for the tone to fall by e
};

double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Samples RenderLoop(const std::vector<Note>& notes, double bpm, int beats) {
  // Whole ADPCM blocks, so no padding comes between the loop's end and its start: the tempo
  // moves by under half a percent to fit.
  const double blocks = std::round(beats * 60.0 / bpm * kMusicRate / kBlockSamples);
  const auto length = static_cast<std::size_t>(blocks) * kBlockSamples;
  const double beatSeconds = static_cast<double>(length) / kMusicRate / beats;
  Samples s(length, 0.0);
  for (const Note& n : notes) {
    const auto start = static_cast<std::size_t>(std::lround(n.beat * beatSeconds * kMusicRate));
    const double f = MidiHz(n.midi);
    const auto tail = static_cast<std::size_t>(n.decay * 6.0 * kMusicRate);
    for (std::size_t i = 0; i < tail; ++i) {
      const double t = static_cast<double>(i) / kMusicRate;
      // A soft pluck: a quick rise, the tone and a little octave that fades first.
      const double env = (1.0 - std::exp(-t / 0.004)) * std::exp(-t / n.decay);
      const double tone = std::sin(kTwoPi * f * t) +
                          0.3 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / (0.3 * n.decay));
      s[(start + i) % length] += n.level * env * tone;
    }
  }
  Normalize(s, -10.0);
  return s;
}

// Four bars of broken chords (C, A minor, F, G) over a slow bass: bright, unhurried.
Samples MenuMusic() {
  std::vector<Note> notes;
  const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const double roots[4] = {48, 45, 41, 43};
  const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  for (int bar = 0; bar < 4; ++bar) {
    notes.push_back({bar * 4.0, roots[bar], 0.55, 0.9});
    notes.push_back({bar * 4.0 + 2.0, roots[bar] + 7, 0.35, 0.7});
    for (int step = 0; step < 8; ++step)
      notes.push_back(
          {bar * 4.0 + step * 0.5, chords[bar][order[step]] + (step == 4 ? 12 : 0), 0.28, 0.45});
  }
  return RenderLoop(notes, 112.0, 16);
}

// A calmer loop for thinking over a level: a pentatonic figure in D, sparse, low.
Samples LevelMusic() {
  std::vector<Note> notes;
  const double figure[16] = {62, 69, 66, 69, 64, 69, 66, 71, 62, 69, 66, 74, 64, 71, 69, 66};
  const double bass[4] = {38, 43, 35, 45};
  for (int bar = 0; bar < 4; ++bar) {
    notes.push_back({bar * 4.0, bass[bar], 0.5, 1.2});
    for (int step = 0; step < 4; ++step)
      notes.push_back({bar * 4.0 + step, figure[bar * 4 + step], step == 0 ? 0.3 : 0.22, 0.6});
  }
  return RenderLoop(notes, 88.0, 16);
}

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
}

// IMA ADPCM (4 bits a sample, a quarter of 16-bit PCM), which SDL's WAV loader reads: the
// sounds are soft, their noise floor far below what four bits lose. Blocks of 512 bytes, the
// last one padded with silence (the music loops are whole blocks long, see RenderLoop).
constexpr int kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

std::vector<std::uint8_t> EncodeIma(const Samples& s) {
  std::vector<int> pcm;
  pcm.reserve(s.size() + kBlockSamples);
  for (const double v : s)
    pcm.push_back(static_cast<int>(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)));
  // SDL reads whole blocks only: the last one is filled with silence.
  while (pcm.size() % kBlockSamples != 0) pcm.push_back(0);
  std::vector<std::uint8_t> out;
  int index = 0;
  for (std::size_t block = 0; block < pcm.size(); block += kBlockSamples) {
    int predictor = pcm[block];
    out.push_back(static_cast<std::uint8_t>(predictor & 0xFF));
    out.push_back(static_cast<std::uint8_t>((predictor >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(index));
    out.push_back(0);
    const std::size_t end = block + kBlockSamples;
    int pending = -1;  // a low nibble waiting for its byte
    for (std::size_t i = block + 1; i < end; ++i) {
      int diff = pcm[i] - predictor;
      int nibble = 0;
      if (diff < 0) {
        nibble = 8;
        diff = -diff;
      }
      int step = kImaSteps[index];
      int delta = step >> 3;
      if (diff >= step) {
        nibble |= 4;
        diff -= step;
        delta += step;
      }
      step >>= 1;
      if (diff >= step) {
        nibble |= 2;
        diff -= step;
        delta += step;
      }
      step >>= 1;
      if (diff >= step) {
        nibble |= 1;
        delta += step;
      }
      predictor = std::clamp(predictor + ((nibble & 8) ? -delta : delta), -32768, 32767);
      index = std::clamp(index + kImaIndexShift[nibble & 7], 0, 88);
      if (pending < 0) {
        pending = nibble;
      } else {
        out.push_back(static_cast<std::uint8_t>(pending | (nibble << 4)));
        pending = -1;
      }
    }
  }
  return out;
}

bool WriteWav(const std::filesystem::path& path, const Samples& s, int rate = kRate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::vector<std::uint8_t> data = EncodeIma(s);
  const auto dataBytes = static_cast<std::uint32_t>(data.size());
  const auto urate = static_cast<std::uint32_t>(rate);
  out.write("RIFF", 4);
  PutLe(out, 4 + (8 + 20) + (8 + 4) + 8 + dataBytes + (dataBytes & 1), 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 20, 4);                                   // fmt chunk size
  PutLe(out, 0x11, 2);                                 // IMA ADPCM
  PutLe(out, 1, 2);                                    // mono
  PutLe(out, urate, 4);                                // sample rate
  PutLe(out, urate * kBlockBytes / kBlockSamples, 4);  // byte rate
  PutLe(out, kBlockBytes, 2);                          // block align
  PutLe(out, 4, 2);                                    // bits per sample
  PutLe(out, 2, 2);                                    // extra bytes
  PutLe(out, kBlockSamples, 2);                        // samples per block
  out.write("fact", 4);
  PutLe(out, 4, 4);
  PutLe(out, static_cast<std::uint32_t>(s.size()), 4);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (dataBytes & 1) out.put(0);  // chunks end on an even byte
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "content/sounds";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  struct Sound {
    const char* name;
    Samples (*make)();
    int rate = kRate;
  };
  constexpr Sound kSounds[] = {{"click.wav", Click},
                               {"pour.wav", Pour},
                               {"chime.wav", Chime},
                               {"star.wav", Star},
                               {"sizzle.wav", Sizzle},
                               {"pop.wav", Pop},
                               {"fail.wav", Fail},
                               {"treat.wav", Treat},
                               {"music_menu.wav", MenuMusic, kMusicRate},
                               {"music_level.wav", LevelMusic, kMusicRate}};
  int failures = 0;
  for (const auto& sound : kSounds) {
    const Samples s = sound.make();
    const auto path = dir / sound.name;
    if (!WriteWav(path, s, sound.rate)) {
      std::fprintf(stderr, "could not write %s\n", path.string().c_str());
      ++failures;
      continue;
    }
    std::printf("%-15s %5.2f s  peak %5.1f dBFS\n", sound.name,
                static_cast<double>(s.size()) / sound.rate, 20.0 * std::log10(Peak(s)));
  }
  return failures == 0 ? 0 : 1;
}
