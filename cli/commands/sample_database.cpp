// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/sample_database.h"
#include "cli/common/cli_problem.h"

#include "core/database/car_index.h"
#include "core/io/binary.h"
#include "core/io/file_rewrite.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

namespace tavo::cli {
inline namespace commands {

namespace {

// A small deterministic generator, so that the same count gives the same file.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { Next(); }

    // An integer in lo..hi.
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }
    bool OneIn(int n) { return Between(1, n) == 1; }

private:
    std::uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t state_;
};

// A Byte parameter that is either on or off.
std::string Flag(bool on)
{
    return std::string(1, on ? '1' : '0');
}

// A number given in hundredths as the page writes it: "12,5", "-0,05", "1250".
// At most six significant digits, so that it survives the round trip through a Single.
std::string Hundredths(int value)
{
    const bool negative = value < 0;
    const int magnitude = std::abs(value);
    std::string text;
    if (negative)
        text += '-';
    text += std::to_string(magnitude / 100);
    int fraction = magnitude % 100;
    if (fraction != 0) {
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string Whole(int value) { return std::to_string(value); }

// The design of one car, from which both of its characteristics are written.
struct CarDesign {
    int weight, speed, redline, idle, powerIdle, powerRedline, bandLow, durability, clutch, gears, tank;
    int firstRatio, topRatio;
    bool frontDrive, rearDrive, roof, russianTexts;
    int soundSet;
};

CarDesign DesignCar(Dice& dice, int k)
{
    CarDesign d{};
    d.weight = dice.Between(90, 250) * 10;
    d.speed = dice.Between(60, 165);
    d.redline = dice.Between(35, 55) * 100;
    d.idle = dice.Between(12, 18) * 50;
    d.powerIdle = dice.Between(15, 40);
    d.powerRedline = dice.Between(40, 130);
    d.bandLow = dice.Between(15, 25) * 100;
    d.durability = dice.Between(60, 250);
    d.clutch = dice.Between(18, 36) * 50;
    d.gears = dice.Between(3, 6);
    d.tank = dice.Between(40, 90);
    d.firstRatio = dice.Between(300, 420);
    d.topRatio = dice.Between(85, 110);
    d.frontDrive = dice.OneIn(5);
    d.rearDrive = !d.frontDrive || dice.OneIn(3);
    d.roof = !dice.OneIn(4);
    d.russianTexts = k % 2 == 1;
    d.soundSet = k % 4 + 1;
    return d;
}

// The gear ratios fall from the first gear to the top gear, evenly on a log scale.
int GearRatio(const CarDesign& d, int gear)
{
    if (d.gears == 1)
        return d.firstRatio;
    const double step = std::pow(static_cast<double>(d.topRatio) / d.firstRatio, 1.0 / (d.gears - 1));
    return static_cast<int>(std::lround(d.firstRatio * std::pow(step, gear - 1)));
}

void FillEngine(ValueTable& v, const CarDesign& d, Dice& dice, double power)
{
    v[0] = Whole(d.weight);
    v[1] = Whole(static_cast<int>(std::lround(d.speed * (power > 1 ? 1.15 : 1.0))));
    v[2] = Hundredths(dice.Between(10, 35));
    v[3] = Whole(d.redline);
    v[4] = Whole(d.redline + dice.Between(3, 8) * 100);
    v[5] = Whole(d.idle);
    v[6] = Whole(static_cast<int>(std::lround(d.powerIdle * power)));
    v[7] = Whole(static_cast<int>(std::lround(d.powerRedline * power)));
    v[8] = Whole(static_cast<int>(std::lround((d.powerRedline + dice.Between(5, 30)) * power)));
    v[9] = Whole(d.bandLow);
    v[10] = Whole(std::max(d.bandLow + 500, d.redline - dice.Between(2, 10) * 100));
    v[11] = Whole(d.durability);
    v[12] = Hundredths(dice.Between(50, 200));
    v[13] = Hundredths(dice.Between(100, 500));
    v[14] = Hundredths(dice.Between(20, 80));
    v[15] = Hundredths(dice.Between(50, 200));
    v[16] = Hundredths(dice.Between(10, 100));
    v[17] = Hundredths(dice.Between(10, 100));
    v[18] = Whole(d.clutch);
}

// The gearbox parameters are found through the parameter table; a gear beyond
// the car's count of gears holds zeros.
void FillGearbox(ValueTable& v, const CarDesign& d, Dice& dice)
{
    const auto at = [&v](int gear, GearRole role) -> std::string& {
        return v[static_cast<std::size_t>(*GearParameter(gear, role))];
    };
    v[parameter::GearCount] = Whole(d.gears);
    at(0, GearRole::Ratio) = Hundredths(dice.Between(280, 380));
    const std::string reverseShift = Hundredths(dice.Between(80, 95));
    for (const ParameterInfo& p : Parameters())
        if (p.gear && p.gear->gear == 0 && p.gear->role == GearRole::ShiftUp)
            v[static_cast<std::size_t>(p.index)] = reverseShift;  // the reverse gear's point is given twice
    int previous = 100000;
    for (int gear = 1; gear <= ForwardGearCount; ++gear) {
        if (gear > d.gears) {
            for (const GearRole role : {GearRole::Ratio, GearRole::ShiftUp, GearRole::ShiftDown})
                at(gear, role).assign(1, '0');
            continue;
        }
        const int ratio = std::min(GearRatio(d, gear), previous - 5);
        previous = ratio;
        at(gear, GearRole::Ratio) = Hundredths(ratio);
        at(gear, GearRole::ShiftUp) = Hundredths(dice.Between(85, 95));
        at(gear, GearRole::ShiftDown) = Hundredths(dice.Between(30, 50));
    }
}

void FillChassis(ValueTable& v, const CarDesign& d, Dice& dice)
{
    v[53] = Hundredths(dice.Between(10, 100));
    v[54] = Hundredths(dice.Between(30, 60));
    v[55] = Hundredths(dice.Between(100, 300));
    v[56] = Hundredths(dice.Between(0, 50));
    v[57] = Hundredths(dice.Between(100, 300));
    v[58] = Hundredths(dice.Between(0, 50));
    v[59] = Hundredths(dice.Between(-20, 20));
    v[60] = Hundredths(dice.Between(-50, 0));
    v[61] = Hundredths(dice.Between(-10, 10));
    v[62] = Hundredths(dice.Between(80, 150));
    v[63] = Whole(d.tank);
    v[64] = Hundredths(dice.Between(5, 30));
    v[65] = Hundredths(dice.Between(100, 500));
    v[66] = Hundredths(dice.Between(10, 30));
    v[67] = Hundredths(dice.Between(50, 200));
    v[68] = Hundredths(dice.Between(50, 200));
    v[69] = Flag(d.frontDrive);
    v[70] = Hundredths(dice.Between(100, 500));
    v[71] = Hundredths(dice.Between(10, 30));
    v[72] = Flag(d.rearDrive);
    v[73] = Flag(d.roof);
}

// Texture and sound file names, at most 16 characters each; unused ones empty.
void FillTexts(ValueTable& v, const CarDesign& d)
{
    const std::string set = std::to_string(d.soundSet);
    const bool ru = d.russianTexts;
    for (int i = 74; i < ParameterCount; ++i)
        v[i].clear();
    v[74] = ru ? "стекло_пер.bmp" : "glass_front.bmp";
    v[75] = ru ? "стекло_зад.bmp" : "glass_rear.bmp";
    v[76] = (ru ? "пуск" : "engine_on") + set + ".wav";
    v[77] = (ru ? "стоп" : "engine_off") + set + ".wav";
    v[78] = ru ? "не_заводится.wav" : "no_start.wav";
    v[79] = (ru ? "нейтраль" : "neutral") + set + ".wav";
    for (int gear = 1; gear <= d.gears; ++gear)
        v[79 + gear] = (ru ? "передача" : "gear") + std::to_string(gear) + ".wav";
    v[91] = ru ? "задний_ход.wav" : "reverse.wav";
    v[97] = (ru ? "гудок" : "horn") + set + ".wav";
    v[98] = ru ? "дверь_откр.wav" : "door_open.wav";
    v[99] = ru ? "дверь_закр.wav" : "door_close.wav";
}

// power: 1 for the car as it comes, above 1 for the tuned second characteristic.
ValueTable CharacteristicOf(const CarDesign& d, std::uint32_t seed, double power)
{
    Dice dice(seed);
    ValueTable v;
    FillEngine(v, d, dice, power);
    FillGearbox(v, d, dice);
    FillChassis(v, d, dice);
    FillTexts(v, d);
    return v;
}

const std::array<const char*, 24> BaseNames{
    "roadster",   "Победа",     "city_sedan", "Волга",      "taxi",        "Чайка",
    "police",     "Москвич",    "fire_engine", "Эмка",      "ambulance",   "Полуторка",
    "delivery_van", "Такси_город", "milk_truck", "Скорая_помощь", "coupe_sport", "Грузовик",
    "limousine",  "Автобус",    "pickup",     "Гоночная",   "hearse",      "Кабриолет"};

std::string SampleName(int k)
{
    const int size = static_cast<int>(BaseNames.size());
    std::string name = BaseNames[static_cast<std::size_t>(k % size)];
    if (k >= size)
    {
        name += '_';
        name += std::to_string(k / size + 1);
    }
    return name;
}

void Append(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    for (const std::uint8_t b : Int32Bytes(value))
        bytes.push_back(b);
}

} // namespace

SampleCar MakeSampleCar(int k)
{
    Dice dice(static_cast<std::uint32_t>(k) + 1);
    const CarDesign design = DesignCar(dice, k);
    SampleCar car;
    car.systemName = SampleName(k);
    car.carType = k % 3 == 1 ? TwoCharacteristics : OneCharacteristic;
    const auto seed = static_cast<std::uint32_t>(k) * 7 + 3;
    car.characteristics.push_back(CharacteristicOf(design, seed, 1.0));
    if (car.carType == TwoCharacteristics)
        car.characteristics.push_back(CharacteristicOf(design, seed + 1, 1.2));
    return car;
}

Result<std::vector<std::uint8_t>> SampleEntry(const SampleCar& car)
{
    constexpr auto blockSize = static_cast<std::int32_t>(RecordLength);
    const auto blocks = static_cast<std::int32_t>(car.characteristics.size());
    std::vector<std::uint8_t> entry;
    Append(entry, static_cast<std::int32_t>(NameFieldLength) + 4 + blocks * (4 + blockSize));
    std::string name = Utf8ToCp1251(car.systemName);
    name.resize(NameFieldLength, '\0');
    entry.insert(entry.end(), name.begin(), name.end());
    Append(entry, car.carType);
    for (const ValueTable& values : car.characteristics) {
        CharacteristicRecord record;
        TAVO_TRY(EncodeRecord(values, record));
        Append(entry, blockSize);
        entry.insert(entry.end(), record.bytes.begin(), record.bytes.end());
    }
    return entry;
}

namespace {

Status WriteCars(WritableFile& file, int carCount)
{
    std::vector<std::uint8_t> header(FirstEntryOffset, 0);
    header[CarCountOffset] = static_cast<std::uint8_t>(carCount & 0xFF);
    header[CarCountOffset + 1] = static_cast<std::uint8_t>(carCount >> 8);
    TAVO_TRY(file.Write(header));
    for (int k = 0; k < carCount; ++k) {
        TAVO_TRY_ASSIGN(auto entry, SampleEntry(MakeSampleCar(k)));
        TAVO_TRY(file.Write(entry));
    }
    return Ok();
}

} // namespace

Status WriteSampleDatabase(FileSystem& fs, const std::filesystem::path& out, int carCount)
{
    if (carCount < 0 || carCount > MaxSampleCarCount)
        return CliError(CliProblem::SampleCarCountOutOfRange).Sized(carCount).Against(MaxSampleCarCount);
    if (fs.Exists(out))
        return CliError(CliProblem::SampleFileExists).InFile(PathToUtf8(out));
    std::error_code ignored;
    if (out.has_parent_path())
        std::filesystem::create_directories(out.parent_path(), ignored);
    return WriteNewFile(fs, out, [carCount](WritableFile& file) { return WriteCars(file, carCount); });
}

} // namespace commands
} // namespace tavo::cli
