// The names of bets and rule sets: every bet the engine knows and every shipped
// rule set has a Traditional and a Simplified Chinese name in the catalogues of
// the source tree (read as they stand, so the catalogues are held to the
// code), the window's names come out of those catalogues, and a rule file
// keeps its own name unless it is a preset in all but the file.
#include "RuleFile.h"
#include "TableLanguage.h"
#include "TableNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QXmlStreamReader>

#include <string>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// context + '\n' + source -> translation; unfinished and vanished entries are none.
using TCatalogue = QHash<QString, QString>;

TCatalogue ReadCatalogue(const QString& path, QString* error)
{
    TCatalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    bool finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            source.clear();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            finished = type.isEmpty();
            translation = xml.readElementText();
            if (finished)
                catalogue.insert(context + u'\n' + source, translation);
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return catalogue;
}

struct TNamed
{
    QString Context;
    QString Source;
};

// Every name the window shows in its language: each bet the engine knows (the
// `all` preset's and any other) and each shipped rule set.
std::vector<TNamed> EveryName()
{
    std::vector<TNamed> names;
    for (const TBetDef& def : BetCatalogue())
        names.push_back({QStringLiteral("Bet"), Utf8(def.Name)});
    const std::optional<TRuleSet> all = PresetRuleSet("all");
    for (const TBet& bet : all->Bets)
        if (std::ranges::find(BetCatalogue(), bet.Def->Id, &TBetDef::Id) == BetCatalogue().end())
            names.push_back({QStringLiteral("Bet"), Utf8(bet.Def->Name)});
    for (const std::string_view preset : PresetNames())
        names.push_back({QStringLiteral("RuleSet"), Utf8(preset)});
    return names;
}

} // namespace

class TNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void EveryNameIsInTheCatalogues_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Traditional Chinese") << QStringLiteral("zh_TW");
        QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN");
    }
    void EveryNameIsInTheCatalogues()
    {
        QFETCH(QString, language);
        QString error;
        const TCatalogue catalogue = ReadCatalogue(
            QStringLiteral(KORVALO_TRANSLATIONS "/korvalo-table_%1.ts").arg(language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList missing;
        for (const TNamed& name : EveryName()) {
            const QString translation = catalogue.value(name.Context + u'\n' + name.Source);
            // A name left in English is no translation.
            if (translation.trimmed().isEmpty() || translation == name.Source)
                missing.append(name.Context + QStringLiteral(": ") + name.Source);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        QVERIFY(EveryName().size() >= BetCatalogue().size() + PresetNames().size());
    }

    // What the window shows is the catalogue's: each name through the function
    // every widget asks, in both scripts, which differ somewhere.
    void TheWindowShowsTheCataloguesNames()
    {
        QStringList shown[2];
        const QString languages[2] = {QStringLiteral("zh_TW"), QStringLiteral("zh_CN")};
        for (int l = 0; l < 2; ++l) {
            QString error;
            const TCatalogue catalogue = ReadCatalogue(
                QStringLiteral(KORVALO_TRANSLATIONS "/korvalo-table_%1.ts").arg(languages[l]),
                &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(InstallLanguage(languages[l]));
            for (const TBetDef& def : BetCatalogue()) {
                const QString expected = catalogue.value(QStringLiteral("Bet\n") + Utf8(def.Name));
                QCOMPARE(BetName(def), expected);
                QCOMPARE(BetNameOfId(def.Id, "unused"), expected);
                shown[l].append(BetName(def));
            }
            for (const std::string_view preset : PresetNames()) {
                const QString expected =
                    catalogue.value(QStringLiteral("RuleSet\n") + Utf8(preset));
                QCOMPARE(PresetName(preset), expected);
                QCOMPARE(RuleSetName(*PresetRuleSet(preset)), expected);
                shown[l].append(PresetName(preset));
            }
        }
        QVERIFY(shown[0] != shown[1]);
        QVERIFY(InstallLanguage(QStringLiteral("en")));
        QCOMPARE(BetName(*FindBet("dragon7")), QStringLiteral("Dragon 7"));
        QCOMPARE(PresetName("standard"), QStringLiteral("standard"));
    }

    // Names that are no preset's or no known bet's are shown as written.
    void OtherNamesAsWritten_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a rule file's own name")
            << R"({"name": "Casino 九 Tie 9:1", "bets": ["banker", "player", "tie_9"]})"
            << "Casino 九 Tie 9:1";
        QTest::newRow("a preset's name, other bets")
            << R"({"name": "standard", "bets": ["banker", "player"]})"
            << "standard";
        QTest::newRow("a preset's name and bets, other pays")
            << R"({"name": "standard", "bets": ["banker", "player", {"id": "tie", "pays": )"
               R"({"win": 9}}, "player_pair", "banker_pair"]})"
            << "standard";
        QTest::newRow("the preset itself, from a file")
            << R"({"name": "standard", "bets": ["banker", "player", "tie", "player_pair", )"
               R"("banker_pair"]})"
            << "標準";
    }
    void OtherNamesAsWritten()
    {
        QFETCH(QString, rules);
        QFETCH(QString, shown);
        QVERIFY(InstallLanguage(QStringLiteral("zh_TW")));
        const std::string text = rules.toStdString();
        const TRuleSetOrError parsed = ParseRuleSet(text, "rules.json");
        QVERIFY2(parsed.Rules, parsed.Error.c_str());
        QCOMPARE(RuleSetName(*parsed.Rules), shown);
        QCOMPARE(PresetName("casino_rules"), QStringLiteral("casino_rules"));
        QCOMPARE(BetNameOfId("no_such_bet", "Lucky 6"), QStringLiteral("Lucky 6"));
        QCOMPARE(BetNameOfId("banker", "ignored"), QStringLiteral("莊"));
        QVERIFY(InstallLanguage(QStringLiteral("en")));
    }
};

QTEST_MAIN(TNamesTest)
#include "NamesTest.moc"
