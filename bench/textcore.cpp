// SPDX-License-Identifier: GPL-3.0-or-later
// The text core against the floor of moving its output once: each case runs
// beside a plain memcpy of as many bytes as the case produces, in the same
// run, as "<case>" and "<case>/memcpy". A second floor shows the least any
// code can spend on such an output: "<case>/new_string" makes a new QString
// of the output's size and copies into it; "<case>/write_rename" writes the
// already encoded bytes to a new file beside the target and renames it over
// the target, with plain system calls.

#include "files/cp1251.h"
#include "files/textfile.h"
#include "letter/letter.h"
#include "pages/pagekeys.h"
#include "pages/pagelibrary.h"
#include "site/sitepage.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MB = 1024 * 1024;

// Cyrillic and Latin letters, spaces and a line break: text as participants
// type it. Each character is one byte once written in windows-1251.
QString typedText(qsizetype characters)
{
    const QString line = u"Основной Текст страницы, main text of the page.\r\n"_s;
    return line.repeated(characters / line.size() + 1).left(characters);
}

SiteValues withMainText(qsizetype characters)
{
    SiteValues values;
    values.mainText = typedText(characters);
    return values;
}

qsizetype textBytes(const QString &text)
{
    return text.size() * qsizetype(sizeof(char16_t));
}

qsizetype fileBytes(const QString &text)
{
    return Cp1251::encode(text, Cp1251::Fallback::CharacterReference).bytes.size() + 2;
}

// One piece of work, the size of what it produces, and the least that
// producing such an output can cost.
struct Case {
    std::string name;
    qsizetype outputBytes;
    std::function<void()> run;
    std::string floorName;
    std::function<void()> floor;
};

std::function<void()> newString(qsizetype bytes)
{
    const QString source(bytes / qsizetype(sizeof(char16_t)), u'x');
    return [source] {
        QString copy(source.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), source.constData(), size_t(source.size()) * sizeof(char16_t));
        benchmark::DoNotOptimize(copy.data());
    };
}

std::function<void()> writeRename(const QString &target, const QString &text)
{
    QByteArray bytes = Cp1251::encode(text, Cp1251::Fallback::CharacterReference).bytes + "\r\n";
    const std::string path = target.toStdString();
    return [bytes, path] {
        const std::string temporary = path + ".new";
        std::FILE *file = std::fopen(temporary.c_str(), "wb");
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
        std::fclose(file);
        std::rename(temporary.c_str(), path.c_str());
    };
}

void registerWithFloor(const Case &work)
{
    benchmark::RegisterBenchmark(work.name.c_str(), [work](benchmark::State &state) {
        for (auto _ : state)
            work.run();
        state.SetBytesProcessed(state.iterations() * work.outputBytes);
    });
    benchmark::RegisterBenchmark((work.name + "/memcpy").c_str(), [work](benchmark::State &state) {
        std::vector<char> from(size_t(work.outputBytes), 'x');
        std::vector<char> to(size_t(work.outputBytes));
        for (auto _ : state) {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(state.iterations() * work.outputBytes);
    });
    benchmark::RegisterBenchmark((work.name + "/" + work.floorName).c_str(), [work](benchmark::State &state) {
        for (auto _ : state)
            work.floor();
        state.SetBytesProcessed(state.iterations() * work.outputBytes);
    });
}

template <typename Make>
std::function<void()> keep(Make make)
{
    return [make] { benchmark::DoNotOptimize(make()); };
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir directory;
    const QString target = directory.filePath(u"infa.html"_s);
    const QString defaultPage = BuildSitePage(SiteValues{});
    const QString page14KB = typedText(14 * 1024);
    const QString text10MB = typedText(10 * MB);
    const LetterFields letterFields = LetterFields::initial();
    const QString lastKey = PageKey::Czech.toString();

    std::vector<Case> cases;
    for (const auto &[name, characters] :
         {std::pair{"default", qsizetype(0)}, std::pair{"main_text_1MB", MB}, std::pair{"main_text_10MB", 10 * MB}}) {
        const SiteValues values = characters ? withMainText(characters) : SiteValues{};
        const qsizetype bytes = textBytes(BuildSitePage(values));
        cases.push_back({std::string("BuildSitePage/") + name, bytes, keep([values] { return BuildSitePage(values); }),
                         "new_string", newString(bytes)});
    }
    const qsizetype letterBytes = textBytes(assembleLetter(letterFields));
    cases.push_back({"assembleLetter/initial", letterBytes,
                     keep([letterFields] { return assembleLetter(letterFields); }), "new_string",
                     newString(letterBytes)});
    for (const auto &[name, text] :
         {std::pair{"WriteTextFile/14KB", page14KB}, std::pair{"WriteTextFile/10MB", text10MB}}) {
        cases.push_back({name, fileBytes(text),
                         keep([target, text] { return WriteTextFile(target, text).outcome.ok(); }), "write_rename",
                         writeRename(target, text)});
    }
    const qsizetype hexBytes = textBytes(RGB2Hex(0x574631));
    cases.push_back({"RGB2Hex", hexBytes, keep([] { return RGB2Hex(0x574631); }), "new_string", newString(hexBytes)});
    const qsizetype pageBytes = textBytes(*PageLibrary::pageFor(lastKey));
    cases.push_back({"PageLibrary::pageFor/last", pageBytes, keep([lastKey] { return PageLibrary::pageFor(lastKey); }),
                     "new_string", newString(pageBytes)});

    for (const Case &work : cases)
        registerWithFloor(work);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
