// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/names/label_table.h"

#include "core/base/translation.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tavo {
inline namespace names {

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

// The labels the program carries, in Russian as the editor shows them; the
// chosen language's words are looked up each time, so that a label follows a
// change of language.
constexpr const char* BuiltInLabelSources[ParameterCount] = {
    TAVO_TR_NOOP("Label", "Вес"),  // 0
    TAVO_TR_NOOP("Label", "Скорость"),  // 1
    TAVO_TR_NOOP("Label", "xPTWratio"),  // 2
    TAVO_TR_NOOP("Label", "Красная зона оборотов"),  // 3
    TAVO_TR_NOOP("Label", "maximum rpm"),  // 4
    TAVO_TR_NOOP("Label", "idling rpm"),  // 5
    TAVO_TR_NOOP("Label", "Max Power at idling RPM"),  // 6
    TAVO_TR_NOOP("Label", "Min Power at redline RPM"),  // 7
    TAVO_TR_NOOP("Label", "PowerBandKwMax"),  // 8
    TAVO_TR_NOOP("Label", "PowerBandRPMlo"),  // 9
    TAVO_TR_NOOP("Label", "PowerBandRPMhi"),  // 10
    TAVO_TR_NOOP("Label", "Прочность"),  // 11
    TAVO_TR_NOOP("Label", "Motor_time"),  // 12
    TAVO_TR_NOOP("Label", "Чем выше мощность, тем выше это"),  // 13
    TAVO_TR_NOOP("Label", "Время переключения передачи"),  // 14
    TAVO_TR_NOOP("Label", "Время набора оборотов"),  // 15
    TAVO_TR_NOOP("Label", "Прижимная сила - перед"),  // 16
    TAVO_TR_NOOP("Label", "Прижимная сила - зад"),  // 17
    TAVO_TR_NOOP("Label", "Обороты автом-го включения сцепления двигателя и колёс"),  // 18
    TAVO_TR_NOOP("Label", "Кол-во передач"),  // 19
    TAVO_TR_NOOP("Label", "Задняя скорость - передаточное число"),  // 20
    TAVO_TR_NOOP("Label", "Задняя скорость - АККП вверх"),  // 21
    TAVO_TR_NOOP("Label", "Задняя скорость - АККП вверх"),  // 22
    TAVO_TR_NOOP("Label", "1-я скорость - передаточное число"),  // 23
    TAVO_TR_NOOP("Label", "1-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 24
    TAVO_TR_NOOP("Label", "1-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 25
    TAVO_TR_NOOP("Label", "2-я скорость - передаточное число"),  // 26
    TAVO_TR_NOOP("Label", "2-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 27
    TAVO_TR_NOOP("Label", "2-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 28
    TAVO_TR_NOOP("Label", "3-я скорость - передаточное число"),  // 29
    TAVO_TR_NOOP("Label", "3-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 30
    TAVO_TR_NOOP("Label", "3-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 31
    TAVO_TR_NOOP("Label", "4-я скорость - передаточное число"),  // 32
    TAVO_TR_NOOP("Label", "4-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 33
    TAVO_TR_NOOP("Label", "4-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 34
    TAVO_TR_NOOP("Label", "5-я скорость - передаточное число"),  // 35
    TAVO_TR_NOOP("Label", "5-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 36
    TAVO_TR_NOOP("Label", "5-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 37
    TAVO_TR_NOOP("Label", "6-я скорость - передаточное число"),  // 38
    TAVO_TR_NOOP("Label", "6-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 39
    TAVO_TR_NOOP("Label", "6-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 40
    TAVO_TR_NOOP("Label", "7-я скорость - передаточное число"),  // 41
    TAVO_TR_NOOP("Label", "7-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 42
    TAVO_TR_NOOP("Label", "7-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 43
    TAVO_TR_NOOP("Label", "8-я скорость - передаточное число"),  // 44
    TAVO_TR_NOOP("Label", "8-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 45
    TAVO_TR_NOOP("Label", "8-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 46
    TAVO_TR_NOOP("Label", "9-я скорость - передаточное число"),  // 47
    TAVO_TR_NOOP("Label", "9-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 48
    TAVO_TR_NOOP("Label", "9-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 49
    TAVO_TR_NOOP("Label", "10-я скорость - передаточное число"),  // 50
    TAVO_TR_NOOP("Label", "10-я скорость - АККП вверх (в процентах от MaxRPM)"),  // 51
    TAVO_TR_NOOP("Label", "10-я скорость - АККП вниз (в процентах от MaxRPM)"),  // 52
    TAVO_TR_NOOP("Label", "0.1 - 1"),  // 53
    TAVO_TR_NOOP("Label", "Коэффициент сопротивления воздуху"),  // 54
    TAVO_TR_NOOP("Label", "Множитель для параметра ниже"),  // 55
    TAVO_TR_NOOP("Label", "Прижимает перед машины при увеличении скорости"),  // 56
    TAVO_TR_NOOP("Label", "Множитель для параметра ниже"),  // 57
    TAVO_TR_NOOP("Label", "Прижимает зад машины при увеличении скорости"),  // 58
    TAVO_TR_NOOP("Label", "Положение кузова мащины, относительно оси Z"),  // 59
    TAVO_TR_NOOP("Label", "Центр тяжести автомобиля"),  // 60
    TAVO_TR_NOOP("Label", "Положение кузова мащины, относительно оси X"),  // 61
    TAVO_TR_NOOP("Label", "Сила сцепления с дорогой"),  // 62
    TAVO_TR_NOOP("Label", "Ёмкость бензобака"),  // 63
    TAVO_TR_NOOP("Label", "Расход бензина"),  // 64
    TAVO_TR_NOOP("Label", "Сила притяжения передней части"),  // 65
    TAVO_TR_NOOP("Label", "Высота передней подвески"),  // 66
    TAVO_TR_NOOP("Label", "Амортизатор передний"),  // 67
    TAVO_TR_NOOP("Label", "Амортизатор задний"),  // 68
    TAVO_TR_NOOP("Label", "Передний привод (0-нет, 1-есть)"),  // 69
    TAVO_TR_NOOP("Label", "Сила притяжения задней части"),  // 70
    TAVO_TR_NOOP("Label", "Высота задней подвески"),  // 71
    TAVO_TR_NOOP("Label", "Задний привод (0-нет, 1-есть)"),  // 72
    TAVO_TR_NOOP("Label", "Крыша (0-нет, 1-есть)"),  // 73
    TAVO_TR_NOOP("Label", "Стекло1 (файл текстуры)"),  // 74
    TAVO_TR_NOOP("Label", "Стекло2 (файл текстуры)"),  // 75
    TAVO_TR_NOOP("Label", "Вкл. двигатель (звук)"),  // 76
    TAVO_TR_NOOP("Label", "Выкл. двигатель (звук)"),  // 77
    TAVO_TR_NOOP("Label", "Двигатель не заводится (звук)"),  // 78
    TAVO_TR_NOOP("Label", "Нейтральная скорость (звук)"),  // 79
    TAVO_TR_NOOP("Label", "1-я скорость (звук)"),  // 80
    TAVO_TR_NOOP("Label", "2-я скорость (звук)"),  // 81
    TAVO_TR_NOOP("Label", "3-я скорость (звук)"),  // 82
    TAVO_TR_NOOP("Label", "4-я скорость (звук)"),  // 83
    TAVO_TR_NOOP("Label", "5-я скорость? (звук)"),  // 84
    TAVO_TR_NOOP("Label", "6-я скорость? (звук)"),  // 85
    TAVO_TR_NOOP("Label", "7-я скорость? (звук)"),  // 86
    TAVO_TR_NOOP("Label", "8-я скорость? (звук)"),  // 87
    TAVO_TR_NOOP("Label", "9-я скорость? (звук)"),  // 88
    TAVO_TR_NOOP("Label", "10-я скорость? (звук)"),  // 89
    TAVO_TR_NOOP("Label", "??? (звук)"),  // 90
    TAVO_TR_NOOP("Label", "Задняя скорость (звук)"),  // 91
    TAVO_TR_NOOP("Label", "??? (звук)"),  // 92
    TAVO_TR_NOOP("Label", "??? (звук)"),  // 93
    TAVO_TR_NOOP("Label", "??? (звук)"),  // 94
    TAVO_TR_NOOP("Label", "??? (звук)"),  // 95
    TAVO_TR_NOOP("Label", "??? (звук)"),  // 96
    TAVO_TR_NOOP("Label", "Гудок (звук)"),  // 97
    TAVO_TR_NOOP("Label", "Открывание двери (звук)"),  // 98
    TAVO_TR_NOOP("Label", "Закрывание двери (звук)"),  // 99
};

} // namespace

LabelTable BuiltInLabels()
{
    LabelTable labels;
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i] = Translated("Label", BuiltInLabelSources[i]);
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

} // namespace names
} // namespace tavo
