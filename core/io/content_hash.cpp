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

// The word in the machine's own order: the value is only ever compared on the machine that made it.
std::uint64_t WordAt(const std::uint8_t* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word)
{
    return std::rotl(lane + word * Prime2, 31) * Prime1;
}

} // namespace

void ContentHash::Round(const std::uint8_t* stripe)
{
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        lanes_[i] = Mixed(lanes_[i], WordAt(stripe + i * 8));
}

void ContentHash::Add(std::span<const std::uint8_t> bytes)
{
    total_ += bytes.size();
    if (pendingLength_ > 0) {
        const std::size_t taken = std::min(bytes.size(), Stripe - pendingLength_);
        std::copy_n(bytes.begin(), taken, pending_.begin() + static_cast<std::ptrdiff_t>(pendingLength_));
        pendingLength_ += taken;
        bytes = bytes.subspan(taken);
        if (pendingLength_ < Stripe)
            return;
        Round(pending_.data());
        pendingLength_ = 0;
    }
    while (bytes.size() >= Stripe) {
        Round(bytes.data());
        bytes = bytes.subspan(Stripe);
    }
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
