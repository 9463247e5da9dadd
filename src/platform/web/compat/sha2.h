/*
 * Hashes a byte stream in 64-byte blocks: Init loads the starting state, Update gathers bytes and
 * runs Compress on each full block, and Final pads the message and writes the digest. All progress
 * lives in the context, so separate contexts can be interleaved. Init must come first, and again
 * after Final before the context takes another message.
 */
#pragma once
// SHA-256 with libmd's interface (SHA2_CTX, SHA256Init/Update/Final), for the
// web build, which has no libmd. FIPS 180-4; the state lives in the caller's
// context, as with libmd.
#include <cstddef>
#include <cstdint>
#include <cstring>

#define SHA256_DIGEST_LENGTH 32

struct SHA2_CTX {
  uint32_t state[8];
  // Counted in bits, not bytes, because that is the form the padding ends with.
  uint64_t bits;  // message length so far
  uint8_t block[64];
  // 0 to 63 between calls, since a full block is compressed at once.
  size_t used;  // bytes in `block`
};

namespace tl_sha2 {

// `n` must be 1 to 31: at 0 the left shift would be by 32, which is undefined.
inline uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

inline void Compress(SHA2_CTX* c, const uint8_t* p) {
  static constexpr uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
      0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
      0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
      0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
      0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
      0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
      0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
      0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
      0xc67178f2};
  uint32_t w[64];
  // Assembled big-endian by shifts, so neither the host's byte order nor the alignment of `p`
  // matters.
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 |
           uint32_t(p[4 * i + 3]);
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = c->state[0], b = c->state[1], cc = c->state[2], d = c->state[3], e = c->state[4],
           f = c->state[5], g = c->state[6], h = c->state[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
    uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & cc) ^ (b & cc));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = cc;
    cc = b;
    b = a;
    a = t1 + t2;
  }
  c->state[0] += a;
  c->state[1] += b;
  c->state[2] += cc;
  c->state[3] += d;
  c->state[4] += e;
  c->state[5] += f;
  c->state[6] += g;
  c->state[7] += h;
}

}  // namespace tl_sha2

inline void SHA256Init(SHA2_CTX* c) {
  static constexpr uint32_t h0[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::memcpy(c->state, h0, sizeof h0);
  c->bits = 0;
  c->used = 0;
}

inline void SHA256Update(SHA2_CTX* c, const uint8_t* data, size_t n) {
  c->bits += uint64_t(n) * 8;
  while (n > 0) {
    // Fills the block or uses up the input, whichever comes first: with 60 bytes held and 10
    // given, it takes 4, compresses, then keeps 6.
    size_t take = 64 - c->used < n ? 64 - c->used : n;
    std::memcpy(c->block + c->used, data, take);
    c->used += take;
    data += take;
    n -= take;
    if (c->used == 64) {
      tl_sha2::Compress(c, c->block);
      c->used = 0;
    }
  }
}

inline void SHA256Final(uint8_t out[SHA256_DIGEST_LENGTH], SHA2_CTX* c) {
  // Copied before padding, because the Update calls below add to `bits` too.
  const uint64_t bits = c->bits;
  const uint8_t one = 0x80, zero = 0;
  // The zeros stop at 56 to leave 8 bytes for the length. A 3-byte message gets 52 zeros and fills
  // one block; a 60-byte one runs over into a second.
  SHA256Update(c, &one, 1);
  while (c->used != 56) SHA256Update(c, &zero, 1);
  uint8_t len[8];
  for (int i = 0; i < 8; ++i) len[i] = uint8_t(bits >> (56 - 8 * i));
  SHA256Update(c, len, 8);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) out[4 * i + j] = uint8_t(c->state[i] >> (24 - 8 * j));
}
