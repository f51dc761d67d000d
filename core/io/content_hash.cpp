// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/internal/content_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavo::detail {

namespace {

constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9u;
constexpr std::uint64_t Prime32 = 0x9E3779B1u;

// Keys of the lanes: splitmix64 from a fixed seed, computed once by the compiler.
template <std::size_t N>
constexpr std::array<std::uint64_t, N> Keys(std::uint64_t seed)
{
    std::array<std::uint64_t, N> keys{};
    for (std::uint64_t& key : keys) {
        seed += 0x9E3779B97F4A7C15u;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        key = z ^ (z >> 31);
    }
    return keys;
}

// Stripe s of a block keys lane i with StripeKeys[s + i].
constexpr auto StripeKeys = Keys<16 + 8>(0x7461766F2D686173u);
constexpr auto ScrambleKeys = Keys<8>(0x7363726D626C6521u);

std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word)
{
    return std::rotl(lane + word * Prime2, 31) * Prime1;
}

} // namespace

namespace {

using LaneArray = std::array<std::uint64_t, 8>;

// One stripe of 64 bytes into the lanes, keyed by its place in the block.
inline void Stripe(LaneArray& lanes, const std::uint8_t* stripe, const std::uint64_t* key)
{
    LaneArray words;
    std::memcpy(words.data(), stripe, sizeof words);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint64_t keyed = words[i] ^ key[i];
        lanes[i] += words[i] + (keyed & 0xFFFFFFFFu) * (keyed >> 32);
    }
}

void Scramble(LaneArray& lanes)
{
    for (std::size_t i = 0; i < lanes.size(); ++i)
        lanes[i] = (lanes[i] ^ (lanes[i] >> 47) ^ ScrambleKeys[i]) * Prime32;
}

} // namespace

// The whole stripes of `bytes` into the lanes, whole blocks in one loop. The
// lanes are local while it runs: stores through a member could alias the
// bytes and keep every lane in memory.
void ContentHash::Rounds(std::span<const std::uint8_t> bytes)
{
    LaneArray lanes = lanes_;
    const std::uint8_t* at = bytes.data();
    std::size_t stripes = bytes.size() / StripeSize;
    // Up to the end of the block begun.
    for (; stripes > 0 && stripeInBlock_ != 0; --stripes, at += StripeSize) {
        Stripe(lanes, at, StripeKeys.data() + stripeInBlock_);
        if (++stripeInBlock_ == StripesPerBlock) {
            stripeInBlock_ = 0;
            Scramble(lanes);
        }
    }
    for (; stripes >= StripesPerBlock; stripes -= StripesPerBlock) {
        for (std::size_t s = 0; s < StripesPerBlock; ++s, at += StripeSize)
            Stripe(lanes, at, StripeKeys.data() + s);
        Scramble(lanes);
    }
    for (; stripes > 0; --stripes, at += StripeSize)
        Stripe(lanes, at, StripeKeys.data() + stripeInBlock_++);
    lanes_ = lanes;
}

void ContentHash::Add(std::span<const std::uint8_t> bytes)
{
    total_ += bytes.size();
    if (pendingLength_ > 0) {
        const std::size_t taken = std::min(bytes.size(), StripeSize - pendingLength_);
        std::copy_n(bytes.begin(), taken, pending_.begin() + static_cast<std::ptrdiff_t>(pendingLength_));
        pendingLength_ += taken;
        bytes = bytes.subspan(taken);
        if (pendingLength_ < StripeSize)
            return;
        Rounds(pending_);
        pendingLength_ = 0;
    }
    const std::size_t whole = bytes.size() - bytes.size() % StripeSize;
    Rounds(bytes.first(whole));
    bytes = bytes.subspan(whole);
    std::copy(bytes.begin(), bytes.end(), pending_.begin());
    pendingLength_ = bytes.size();
}

std::uint64_t ContentHash::Value() const
{
    std::uint64_t hash = total_ * Prime3;
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        hash = Mixed(hash ^ std::rotl(lanes_[i], static_cast<int>(7 * i + 1)), lanes_[i]);
    for (std::size_t i = 0; i < pendingLength_; ++i)
        hash = std::rotl(hash ^ (pending_[i] * Prime3), 11) * Prime1;
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    return hash;
}

} // namespace tavo::detail
