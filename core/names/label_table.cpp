// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/names/label_table.h"

#include "core/text/cp1251.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tavo {

namespace {

constexpr std::uint8_t Hash = 0x23;
constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::size_t FirstSwitchOffset = 3;

// The two bytes at q and q + 1 end a label text: CR LF, or the marker of the next entry.
bool EndsLabelText(std::span<const std::uint8_t> bytes, std::size_t q)
{
    if (q + 1 >= bytes.size())
        return false;
    return (bytes[q] == CarriageReturn && bytes[q + 1] == LineFeed) || (bytes[q] == Hash && bytes[q + 1] == Hash);
}

// A label file saved by an editor that writes UTF-8 with its byte order mark.
// The mark fills bytes 0…2, which are no switches, so the switches stay at 3…5.
constexpr std::uint8_t Utf8Mark[] = {0xEF, 0xBB, 0xBF};

bool StartsWithUtf8Mark(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= std::size(Utf8Mark) && std::equal(std::begin(Utf8Mark), std::end(Utf8Mark), bytes.begin());
}

// UTF-8 as it stands, every malformed byte read as U+FFFD.
std::string ValidUtf8(std::string raw)
{
    std::string valid;
    std::string_view rest(raw);
    while (const std::optional<std::size_t> bad = FirstMalformedUtf8(rest)) {
        valid.append(rest.substr(0, *bad)).append("\xEF\xBF\xBD");
        rest.remove_prefix(*bad + 1);
    }
    return valid.append(rest);
}

// The most bytes that 100 characters take: four in UTF-8, one in Windows-1251.
constexpr std::size_t LongestCharacter = 4;

// The text of the entry whose marker ends at markerEnd: at most 100 characters,
// up to CR LF, the next marker or the end of the file. In UTF-8 the characters
// are counted as they are decoded, a malformed byte as one character of its
// own (U+FFFD), so that no text comes out longer than it was counted.
std::string CollectLabelText(std::span<const std::uint8_t> bytes, std::size_t markerEnd, bool utf8)
{
    const std::size_t longest = MaxLabelLength * (utf8 ? LongestCharacter : 1);
    std::string raw;
    for (std::size_t q = markerEnd + 1; q < bytes.size() && !EndsLabelText(bytes, q) && raw.size() < longest; ++q)
        raw.push_back(static_cast<char>(bytes[q]));
    if (!utf8)
        return Cp1251ToUtf8(std::string_view(raw));
    return ValidUtf8(std::string(Utf8Prefix(raw, MaxLabelLength)));
}

} // namespace

const LabelTable& BuiltInLabels()
{
    static const LabelTable labels = {
        "Вес",  // 0
        "Скорость",  // 1
        "xPTWratio",  // 2
        "Красная зона оборотов",  // 3
        "maximum rpm",  // 4
        "idling rpm",  // 5
        "Max Power at idling RPM",  // 6
        "Min Power at redline RPM",  // 7
        "PowerBandKwMax",  // 8
        "PowerBandRPMlo",  // 9
        "PowerBandRPMhi",  // 10
        "Прочность",  // 11
        "Motor_time",  // 12
        "Чем выше мощность, тем выше это",  // 13
        "Время переключения передачи",  // 14
        "Время набора оборотов",  // 15
        "Прижимная сила - перед",  // 16
        "Прижимная сила - зад",  // 17
        "Обороты автом-го включения сцепления двигателя и колёс",  // 18
        "Кол-во передач",  // 19
        "Задняя скорость - передаточное число",  // 20
        "Задняя скорость - АККП вверх",  // 21
        "Задняя скорость - АККП вверх",  // 22
        "1-я скорость - передаточное число",  // 23
        "1-я скорость - АККП вверх (в процентах от MaxRPM)",  // 24
        "1-я скорость - АККП вниз (в процентах от MaxRPM)",  // 25
        "2-я скорость - передаточное число",  // 26
        "2-я скорость - АККП вверх (в процентах от MaxRPM)",  // 27
        "2-я скорость - АККП вниз (в процентах от MaxRPM)",  // 28
        "3-я скорость - передаточное число",  // 29
        "3-я скорость - АККП вверх (в процентах от MaxRPM)",  // 30
        "3-я скорость - АККП вниз (в процентах от MaxRPM)",  // 31
        "4-я скорость - передаточное число",  // 32
        "4-я скорость - АККП вверх (в процентах от MaxRPM)",  // 33
        "4-я скорость - АККП вниз (в процентах от MaxRPM)",  // 34
        "5-я скорость - передаточное число",  // 35
        "5-я скорость - АККП вверх (в процентах от MaxRPM)",  // 36
        "5-я скорость - АККП вниз (в процентах от MaxRPM)",  // 37
        "6-я скорость - передаточное число",  // 38
        "6-я скорость - АККП вверх (в процентах от MaxRPM)",  // 39
        "6-я скорость - АККП вниз (в процентах от MaxRPM)",  // 40
        "7-я скорость - передаточное число",  // 41
        "7-я скорость - АККП вверх (в процентах от MaxRPM)",  // 42
        "7-я скорость - АККП вниз (в процентах от MaxRPM)",  // 43
        "8-я скорость - передаточное число",  // 44
        "8-я скорость - АККП вверх (в процентах от MaxRPM)",  // 45
        "8-я скорость - АККП вниз (в процентах от MaxRPM)",  // 46
        "9-я скорость - передаточное число",  // 47
        "9-я скорость - АККП вверх (в процентах от MaxRPM)",  // 48
        "9-я скорость - АККП вниз (в процентах от MaxRPM)",  // 49
        "10-я скорость - передаточное число",  // 50
        "10-я скорость - АККП вверх (в процентах от MaxRPM)",  // 51
        "10-я скорость - АККП вниз (в процентах от MaxRPM)",  // 52
        "0.1 - 1",  // 53
        "Коэффициент сопротивления воздуху",  // 54
        "Множитель для параметра ниже",  // 55
        "Прижимает перед машины при увеличении скорости",  // 56
        "Множитель для параметра ниже",  // 57
        "Прижимает зад машины при увеличении скорости",  // 58
        "Положение кузова мащины, относительно оси Z",  // 59
        "Центр тяжести автомобиля",  // 60
        "Положение кузова мащины, относительно оси X",  // 61
        "Сила сцепления с дорогой",  // 62
        "Ёмкость бензобака",  // 63
        "Расход бензина",  // 64
        "Сила притяжения передней части",  // 65
        "Высота передней подвески",  // 66
        "Амортизатор передний",  // 67
        "Амортизатор задний",  // 68
        "Передний привод (0-нет, 1-есть)",  // 69
        "Сила притяжения задней части",  // 70
        "Высота задней подвески",  // 71
        "Задний привод (0-нет, 1-есть)",  // 72
        "Крыша (0-нет, 1-есть)",  // 73
        "Стекло1 (файл текстуры)",  // 74
        "Стекло2 (файл текстуры)",  // 75
        "Вкл. двигатель (звук)",  // 76
        "Выкл. двигатель (звук)",  // 77
        "Двигатель не заводится (звук)",  // 78
        "Нейтральная скорость (звук)",  // 79
        "1-я скорость (звук)",  // 80
        "2-я скорость (звук)",  // 81
        "3-я скорость (звук)",  // 82
        "4-я скорость (звук)",  // 83
        "5-я скорость? (звук)",  // 84
        "6-я скорость? (звук)",  // 85
        "7-я скорость? (звук)",  // 86
        "8-я скорость? (звук)",  // 87
        "9-я скорость? (звук)",  // 88
        "10-я скорость? (звук)",  // 89
        "??? (звук)",  // 90
        "Задняя скорость (звук)",  // 91
        "??? (звук)",  // 92
        "??? (звук)",  // 93
        "??? (звук)",  // 94
        "??? (звук)",  // 95
        "??? (звук)",  // 96
        "Гудок (звук)",  // 97
        "Открывание двери (звук)",  // 98
        "Закрывание двери (звук)",  // 99
    };
    return labels;
}

LabelFile ScanLabelFile(std::span<const std::uint8_t> bytes)
{
    LabelFile file;
    for (std::size_t s = 0; s < file.switches.size(); ++s) {
        const std::size_t offset = FirstSwitchOffset + s;
        file.switches[s] = offset < bytes.size() ? static_cast<char>(bytes[offset]) : '\0';
        if (file.switches[s] == '1')
            file.customLabelsOn = true;
    }
    if (!file.customLabelsOn)
        return file;

    // The scan moves one byte at a time, also over collected text, so the marker
    // that ended one entry starts the next. Entries past the 100th cannot be stored.
    const bool utf8 = StartsWithUtf8Mark(bytes);
    std::size_t k = 0;
    for (std::size_t p = 0; p + 1 < bytes.size() && k < file.labels.size(); ++p) {
        if (bytes[p] == Hash && bytes[p + 1] == Hash)
            file.labels[k++] = CollectLabelText(bytes, p + 1, utf8);
    }
    return file;
}

LabelFile ReadLabelFile(FileSystem& fs, const std::filesystem::path& programDirectory)
{
    const std::filesystem::path path = programDirectory / LabelFileName;
    if (!fs.Exists(path))
        return {};
    auto bytes = ReadWholeFile(fs, path);
    if (!bytes.ok())
        return {};  // an unreadable or absurdly large label file means the built-in labels, without a message
    if (bytes->size() < MinimumLabelFileLength) {
        // The file is invalid; the program removes it and carries on with the built-in labels.
        (void)fs.Remove(path);
        return {};
    }
    return ScanLabelFile(*bytes);
}

LabelTable LabelsFor(const LabelFile& file)
{
    return file.customLabelsOn ? file.labels : BuiltInLabels();
}

} // namespace tavo
