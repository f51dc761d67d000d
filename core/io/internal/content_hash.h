// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavo::detail {

// A 64-bit hash of a run of bytes, fed in pieces of any size: the same bytes
// give the same value however they were split. Eight lanes take one 8-byte
// word each per stripe, keyed by the stripe's place in its block of 16 and
// mixed with one 32 × 32-bit product per word; each block ends with a scramble
// of every lane, so that stripes moved within or across blocks change the
// value. One product per word keeps it well above memory speed, so that
// everything a command read of a file of hundreds of megabytes can be hashed
// as it is read and once more before the file is replaced. It tells bytes
// changed by accident or by another program, not by an adversary; the value
// is never stored.
class ContentHash {
public:
    void Add(std::span<const std::uint8_t> bytes);
    std::uint64_t Value() const;

private:
    static constexpr std::size_t Lanes = 8;
    static constexpr std::size_t StripeSize = Lanes * 8;
    static constexpr std::size_t StripesPerBlock = 16;

    // Words are taken in the machine's own order: the value is only ever
    // compared on the machine that made it.
    void Rounds(std::span<const std::uint8_t> bytes);

    std::array<std::uint64_t, Lanes> lanes_{0x60EA27EEADC0B5D6u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                                            0x85EBCA77C2B2AE63u, 0x27D4EB2F165667C5u, 0x9E3779B185EBCA87u,
                                            0x61C8864E7A143579u, 0x2545F4914F6CDD1Du};
    std::array<std::uint8_t, StripeSize> pending_{};
    std::size_t pendingLength_ = 0;
    std::size_t stripeInBlock_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace tavo::detail
