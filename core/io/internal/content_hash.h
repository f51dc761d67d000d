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
// give the same value however they were split. Four independent lanes of
// multiply-rotate rounds over 8-byte words keep it at memory speed, so that
// everything a command read of a file of hundreds of megabytes can be hashed
// as it is read and once more before the file is replaced. It tells bytes
// changed by accident or by another program, not by an adversary; the value
// is never stored.
class ContentHash {
public:
    void Add(std::span<const std::uint8_t> bytes);
    std::uint64_t Value() const;

private:
    static constexpr std::size_t Stripe = 32;

    void Round(const std::uint8_t* stripe);

    std::array<std::uint64_t, 4> lanes_{0x60EA27EEADC0B5D6u, 0xC2B2AE3D27D4EB4Fu, 0x0u, 0x61C8864E7A143579u};
    std::array<std::uint8_t, Stripe> pending_{};
    std::size_t pendingLength_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace tavo::detail
