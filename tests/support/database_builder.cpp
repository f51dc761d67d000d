// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/database_builder.h"

#include "core/record/characteristic_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>

namespace tavo::testing {

// Stores the low byte first on any host: 4421, or 0x1145, becomes 45 11 00 00. The shifts are done
// on the unsigned value, and at() throws for an offset too near the end instead of writing past
// it.
void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// The inverse of PutInt32. Each byte is widened to 32 unsigned bits before its shift, so the top
// byte cannot overflow a signed int; FF FF FF FF comes back as -1.
std::int32_t GetInt32(const Bytes& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t{bytes.at(offset + i)} << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Stores the float's bit pattern, not a converted number, so GetFloat returns the same bits.
void PutFloat(Bytes& bytes, std::size_t offset, float value)
{
    PutInt32(bytes, offset, std::bit_cast<std::int32_t>(value));
}

float GetFloat(const Bytes& bytes, std::size_t offset)
{
    return std::bit_cast<float>(GetInt32(bytes, offset));
}

Bytes MakeBlock(std::size_t size, std::uint32_t seed)
{
    // The standard fixes the output of mt19937, and the code takes plain remainders instead of
    // library distributions, whose results may differ between implementations. A seed therefore
    // gives the same block everywhere.
    std::mt19937 random(seed);
    Bytes block(size);
    for (auto& b : block)
        b = static_cast<std::uint8_t>(random());
    // A block shorter than a record has no room for the fields set below and stays purely random.
    if (size < RecordLength)
        return block;
    static const char* const sounds[] = {"engine.wav", "horn_a.wav", "door1.wav", "glass.bmp", "gear2.wav"};
    // The values are drawn in the order of the parameter table, so a change of that order or of a
    // field's kind changes the blocks made from the same seeds.
    for (int i = 0; i < ParameterCount; ++i) {
        const ParameterInfo& field = Parameter(i);
        switch (field.kind) {
        case FieldKind::Single: {
            // Gives -2000 to 17999, which the division turns into -500.0 to 4499.75 in steps of a
            // quarter. A float holds quarters of this size exactly, and they need at most 6
            // digits.
            const int whole = static_cast<int>(random() % 20000) - 2000;
            PutFloat(block, field.offset, static_cast<float>(whole) / 4.0f);
            break;
        }
        case FieldKind::Byte:
            block[field.offset] = static_cast<std::uint8_t>(random() % 3);
            break;
        case FieldKind::Text16: {
            const char* text = sounds[random() % 5];
            // The field still holds random bytes, which would follow the name if they were not
            // cleared first.
            std::memset(block.data() + field.offset, 0, TextFieldLength);
            std::memcpy(block.data() + field.offset, text, std::strlen(text));
            break;
        }
        }
    }
    return block;
}

CarSpec MakeCar(std::string name, int type, std::size_t blockSize, std::uint32_t seed)
{
    CarSpec car;
    car.name = std::move(name);
    car.typeField = static_cast<std::uint32_t>(type);
    car.blocks.push_back(MakeBlock(blockSize, seed));
    // The other seed makes the two blocks differ, so a test can tell which one it got: seed 2
    // gives blocks from 2 and 1002.
    if (type == 2)
        car.blocks.push_back(MakeBlock(blockSize, seed + 1000));
    return car;
}

static Bytes EntryBody(const CarSpec& car)
{
    // A longer name is cut at 32 bytes and a shorter one is followed by zeros. The type then lands
    // at 32, S1 at 36, the first block at 40 and S2 at 40 + S1.
    Bytes body(32, 0);
    for (std::size_t i = 0; i < car.name.size() && i < 32; ++i)
        body[i] = static_cast<std::uint8_t>(car.name[i]);
    Bytes field(4);
    PutInt32(field, 0, static_cast<std::int32_t>(car.typeField));
    body.insert(body.end(), field.begin(), field.end());
    for (const auto& block : car.blocks) {
        PutInt32(field, 0, static_cast<std::int32_t>(block.size()));
        body.insert(body.end(), field.begin(), field.end());
        body.insert(body.end(), block.begin(), block.end());
    }
    body.insert(body.end(), car.extra.begin(), car.extra.end());
    return body;
}

Bytes BuildDatabase(const std::vector<CarSpec>& cars, const Bytes& trailer)
{
    Bytes db{0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0x5A, 0xA5};
    // The count field has 16 bits, low byte first, so it is right for up to 65,535 cars.
    db[4] = static_cast<std::uint8_t>(cars.size());
    db[5] = static_cast<std::uint8_t>(cars.size() >> 8);
    for (const auto& car : cars) {
        const Bytes body = EntryBody(car);
        Bytes size(4);
        // The size covers the body alone, without its own 4 bytes.
        PutInt32(size, 0, static_cast<std::int32_t>(body.size()));
        db.insert(db.end(), size.begin(), size.end());
        db.insert(db.end(), body.begin(), body.end());
    }
    db.insert(db.end(), trailer.begin(), trailer.end());
    return db;
}

std::uint64_t BodyOffsetOf(const std::vector<CarSpec>& cars, std::size_t k)
{
    // Adds up the 8 header bytes and each earlier entry with its size field. Behind a one-block
    // car of 4381 bytes, whose body is 4421 long, the next body is at 8 + 4 + 4421 + 4 = 4437.
    std::uint64_t offset = 8;
    for (std::size_t i = 0; i < k; ++i)
        offset += 4 + EntryBody(cars[i]).size();
    return offset + 4;
}

Bytes CharacteristicFileBytes(const Bytes& block)
{
    Bytes file(20 + block.size());
    const std::uint8_t head[8] = {'T', 'A', 'V', 'O', 0x6C, 0xC6, 0xFA, 0x44};
    std::copy(std::begin(head), std::end(head), file.begin());
    // S + 40 is the length EntryBody gives a car with one block: 32 for the name, 4 for the type
    // and 4 for the size. A block of 4381 bytes is entered as 4421 here and as 4381 at offset 16.
    PutInt32(file, 8, static_cast<std::int32_t>(block.size() + 40));
    PutInt32(file, 12, 1);
    PutInt32(file, 16, static_cast<std::int32_t>(block.size()));
    std::copy(block.begin(), block.end(), file.begin() + 20);
    return file;
}

Bytes CarIndexDefBytes(const std::vector<std::pair<std::string, std::string>>& records)
{
    Bytes file(168 + 168 * records.size(), 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Record 0 starts at 168 and record 1 at 336. The names are copied without a length check,
        // so a system name must fit in 96 bytes and a make name in the 72 behind it.
        const auto record = file.begin() + static_cast<std::ptrdiff_t>(168 + 168 * i);
        std::copy(records[i].first.begin(), records[i].first.end(), record);
        std::copy(records[i].second.begin(), records[i].second.end(), record + 96);
    }
    return file;
}

CharacteristicRecord RecordOf(const Bytes& block)
{
    CharacteristicRecord record;
    // The block must be at least RecordLength bytes long; what follows the record is left out.
    std::copy_n(block.begin(), RecordLength, record.bytes.begin());
    return record;
}

ValueTable ValuesOf(const Bytes& block)
{
    return DecodeRecord(RecordOf(block));
}

} // namespace tavo::testing
