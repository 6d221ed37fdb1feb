#include "Journal.h"

#include "RuleFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <string>

namespace {

const char* const kSchema[] = {
    "CREATE TABLE shoe(id INTEGER PRIMARY KEY, started TEXT NOT NULL, decks INTEGER NOT NULL, "
    "counts TEXT NOT NULL, rules TEXT NOT NULL, cut_card INTEGER NOT NULL, ended TEXT)",
    "CREATE TABLE card(shoe_id INTEGER NOT NULL REFERENCES shoe(id), seq INTEGER NOT NULL, "
    "rank TEXT, burned INTEGER NOT NULL, coup INTEGER, slot TEXT, PRIMARY KEY(shoe_id, seq))",
    "CREATE TABLE coup(shoe_id INTEGER NOT NULL REFERENCES shoe(id), number INTEGER NOT NULL, "
    "player_cards TEXT NOT NULL, banker_cards TEXT NOT NULL, player_total INTEGER NOT NULL, "
    "banker_total INTEGER NOT NULL, winner TEXT NOT NULL, PRIMARY KEY(shoe_id, number))",
};

QString NowUtc()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString RankText(int32_t rank)
{
    const std::string_view name = RankName(rank);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

int32_t RankOfText(const QString& text)
{
    const QByteArray name = text.toLatin1();
    return RankOfName(std::string_view(name.constData(), static_cast<size_t>(name.size())));
}

// A name no other file beside the journal has: the damaged file's new name.
QString AsideName(const QString& path)
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmssZ"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int k = 2; QFileInfo::exists(aside); ++k)
        aside = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(k);
    return aside;
}

std::atomic<int> NextConnection{0};

} // namespace

QString CountsText(const TRankCounts& counts)
{
    QStringList words;
    for (const int32_t count : counts.ByRank)
        words << QString::number(count);
    return words.join(u' ');
}

std::optional<TRankCounts> CountsOfText(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != kRanks)
        return std::nullopt;
    TRankCounts counts;
    for (int32_t i = 0; i < kRanks; ++i) {
        bool ok = false;
        counts.ByRank[static_cast<size_t>(i)] = words[i].toInt(&ok);
        if (!ok || counts.ByRank[static_cast<size_t>(i)] < 0)
            return std::nullopt;
    }
    return counts;
}

TJournal::TJournal(QString path)
    : FPath(std::move(path)),
      FConnection(QStringLiteral("journal-%1").arg(NextConnection.fetch_add(1)))
{
}

TJournal::~TJournal()
{
    Close();
}

QString TJournal::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

QSqlDatabase TJournal::Database() const
{
    return QSqlDatabase::database(FConnection, false);
}

bool TJournal::Fail(const QString& what)
{
    FLastError = what;
    return false;
}

void TJournal::Close()
{
    if (QSqlDatabase::contains(FConnection)) {
        {
            QSqlDatabase db = Database();
            db.close();
        }
        QSqlDatabase::removeDatabase(FConnection);
    }
    FOpen = false;
}

TJournalOpenResult TJournal::Open()
{
    TJournalOpenResult result;
    const QFileInfo info(FPath);
    if (!QDir().mkpath(info.absolutePath())) {
        result.Error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return result;
    }
    FLock = std::make_unique<QLockFile>(FPath + QStringLiteral(".lock"));
    // Only a lock whose program has ended is stale, however old it is.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0)) {
        result.Status = FLock->error() == QLockFile::LockFailedError ? TJournalOpen::Locked
                                                                     : TJournalOpen::Failed;
        result.Error = QStringLiteral("cannot lock %1").arg(FLock->fileName());
        FLock.reset();
        return result;
    }
    result = OpenFile();
    if (result.Status == TJournalOpen::Failed && !result.MovedTo.isEmpty())
        return result;
    if (result.Status == TJournalOpen::MovedAside) {
        const QString movedTo = result.MovedTo;
        result = OpenFile();
        if (result.Status == TJournalOpen::Created) {
            result.Status = TJournalOpen::MovedAside;
            result.MovedTo = movedTo;
        }
    }
    if (!result.Usable())
        FLock.reset();
    return result;
}

TJournalOpenResult TJournal::OpenFile()
{
    TJournalOpenResult result;
    const bool existed = QFileInfo::exists(FPath) && QFileInfo(FPath).size() > 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
        db.setDatabaseName(FPath);
        // A busy database waits a little for the other writer rather than failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            result.Error = db.lastError().text();
            Close();
            return result;
        }
    }
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    bool damaged = false;
    int32_t version = 0;
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        damaged = true;
    } else {
        version = query.value(0).toInt();
        query.finish();
        if (version > kJournalVersion) {
            result.Status = TJournalOpen::Newer;
            result.Version = version;
            query = QSqlQuery();
            db = QSqlDatabase();
            Close();
            return result;
        }
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
            query.value(0).toString() != QStringLiteral("ok"))
            damaged = true;
        query.finish();
        if (!damaged && version == 0 && existed) {
            // A file with tables but no version is not one of ours.
            if (query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next() &&
                query.value(0).toInt() > 0)
                damaged = true;
            query.finish();
        }
        if (!damaged && version == kJournalVersion) {
            for (const char* table : {"shoe", "card", "coup"}) {
                if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                               "type = 'table' AND name = '%1'")
                                    .arg(QLatin1String(table))) ||
                    !query.next() || query.value(0).toInt() != 1)
                    damaged = true;
                query.finish();
            }
        }
    }
    if (damaged) {
        query = QSqlQuery();
        db = QSqlDatabase();
        Close();
        const QString aside = AsideName(FPath);
        result.MovedTo = aside;
        if (!QFile::rename(FPath, aside)) {
            result.Error = QStringLiteral("cannot move %1 aside").arg(FPath);
            return result;
        }
        for (const char* suffix : {"-wal", "-shm"})
            if (QFileInfo::exists(FPath + QLatin1String(suffix)))
                QFile::rename(FPath + QLatin1String(suffix), aside + QLatin1String(suffix));
        result.Status = TJournalOpen::MovedAside;
        return result;
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next() ||
        query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        result.Error = QStringLiteral("no WAL mode: %1").arg(query.lastError().text());
        query = QSqlQuery();
        db = QSqlDatabase();
        Close();
        return result;
    }
    query.finish();
    // In WAL mode a commit at NORMAL is safe against the program dying at
    // any point; only a power cut may take the last commits back.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (version == 0) {
        if (!CreateSchema()) {
            result.Error = FLastError;
            query = QSqlQuery();
            db = QSqlDatabase();
            Close();
            return result;
        }
        result.Status = TJournalOpen::Created;
    } else {
        result.Status = TJournalOpen::Opened;
    }
    FOpen = true;
    return result;
}

bool TJournal::CreateSchema()
{
    QSqlDatabase db = Database();
    if (!db.transaction())
        return Fail(db.lastError().text());
    QSqlQuery query(db);
    for (const char* statement : kSchema)
        if (!query.exec(QLatin1String(statement))) {
            const QString error = query.lastError().text();
            db.rollback();
            return Fail(error);
        }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kJournalVersion)) ||
        !db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return Fail(error);
    }
    return true;
}

namespace {

TJournalShoe ShoeOfQuery(const QSqlQuery& query)
{
    TJournalShoe shoe;
    shoe.Id = query.value(0).toLongLong();
    shoe.Started = query.value(1).toString();
    shoe.Setup.Decks = query.value(2).toInt();
    shoe.Setup.Counts = CountsOfText(query.value(3).toString()).value_or(TRankCounts{});
    shoe.Rules = query.value(4).toString();
    shoe.Setup.CutCard = query.value(5).toInt();
    shoe.Ended = query.value(6).isNull() ? QString() : query.value(6).toString();
    shoe.Coups = query.value(7).toInt();
    shoe.Cards = query.value(8).toInt();
    return shoe;
}

const char* const kShoeColumns =
    "SELECT id, started, decks, counts, rules, cut_card, ended, "
    "(SELECT count(*) FROM coup WHERE coup.shoe_id = shoe.id), "
    "(SELECT count(*) FROM card WHERE card.shoe_id = shoe.id) FROM shoe ";

} // namespace

std::optional<TJournalShoe> TJournal::OpenShoe()
{
    QSqlQuery query(Database());
    if (!query.exec(QLatin1String(kShoeColumns) +
                    QStringLiteral("WHERE ended IS NULL ORDER BY id DESC LIMIT 1")) ||
        !query.next())
        return std::nullopt;
    return ShoeOfQuery(query);
}

std::vector<TJournalShoe> TJournal::Shoes()
{
    std::vector<TJournalShoe> shoes;
    QSqlQuery query(Database());
    if (query.exec(QLatin1String(kShoeColumns) + QStringLiteral("ORDER BY id DESC")))
        while (query.next())
            shoes.push_back(ShoeOfQuery(query));
    return shoes;
}

std::vector<TJournalCard> TJournal::Cards(int64_t shoeId)
{
    std::vector<TJournalCard> cards;
    QSqlQuery query(Database());
    query.prepare(QStringLiteral(
        "SELECT seq, rank, burned, coup, slot FROM card WHERE shoe_id = ? ORDER BY seq"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec())
        return cards;
    while (query.next()) {
        TJournalCard card;
        card.Seq = query.value(0).toInt();
        card.Rank = query.value(1).isNull() ? 0 : RankOfText(query.value(1).toString());
        card.Burned = query.value(2).toInt() != 0;
        card.Coup = query.value(3).isNull() ? 0 : query.value(3).toInt();
        const QByteArray slot = query.value(4).toString().toLatin1();
        card.Slot =
            SlotOfName(std::string_view(slot.constData(), static_cast<size_t>(slot.size())));
        cards.push_back(card);
    }
    return cards;
}

int64_t TJournal::StartShoe(const TShoeSetup& setup, const QString& rules)
{
    QSqlDatabase db = Database();
    if (!db.transaction()) {
        Fail(db.lastError().text());
        return 0;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE shoe SET ended = ? WHERE ended IS NULL"));
    query.addBindValue(NowUtc());
    bool ok = query.exec();
    query.prepare(QStringLiteral("INSERT INTO shoe(started, decks, counts, rules, cut_card, ended) "
                                 "VALUES(?, ?, ?, ?, ?, NULL)"));
    query.addBindValue(NowUtc());
    query.addBindValue(setup.Decks);
    query.addBindValue(CountsText(setup.Counts));
    query.addBindValue(rules);
    query.addBindValue(setup.CutCard);
    ok = ok && query.exec();
    const int64_t id = ok ? query.lastInsertId().toLongLong() : 0;
    if (!ok || !db.commit()) {
        Fail(query.lastError().text());
        db.rollback();
        return 0;
    }
    FShoeId = id;
    FWrittenCards.clear();
    FWrittenCoups = 0;
    return id;
}

bool TJournal::Follow(int64_t shoeId)
{
    FShoeId = shoeId;
    FWrittenCards = Cards(shoeId);
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT count(*) FROM coup WHERE shoe_id = ?"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec() || !query.next())
        return Fail(query.lastError().text());
    FWrittenCoups = query.value(0).toInt();
    return true;
}

std::vector<TJournalCard> TJournal::CardRows(const TShoe& shoe)
{
    std::vector<TJournalCard> rows;
    for (const TDealtCard& step : shoe.Steps()) {
        TJournalCard card;
        card.Seq = static_cast<int32_t>(rows.size()) + 1;
        card.Rank = step.Rank;
        card.Burned = step.Burned;
        card.Coup = step.Coup;
        card.Slot = step.Slot;
        rows.push_back(card);
        for (int32_t k = 0; step.Burned && k < step.FaceDown; ++k) {
            TJournalCard faceDown;
            faceDown.Seq = static_cast<int32_t>(rows.size()) + 1;
            faceDown.Burned = true;
            rows.push_back(faceDown);
        }
    }
    return rows;
}

bool TJournal::Replay(const std::vector<TJournalCard>& cards, TShoe& shoe)
{
    for (size_t i = 0; i < cards.size(); ++i) {
        const TJournalCard& card = cards[i];
        if (card.Seq != static_cast<int32_t>(i) + 1)
            return false;
        if (card.Burned && card.Rank == 0)
            continue; // counted with the face-up card before it
        if (card.Burned) {
            int32_t faceDown = 0;
            while (i + 1 + static_cast<size_t>(faceDown) < cards.size() &&
                   cards[i + 1 + static_cast<size_t>(faceDown)].Burned &&
                   cards[i + 1 + static_cast<size_t>(faceDown)].Rank == 0)
                ++faceDown;
            if (!shoe.Burn(card.Rank).Accepted() || !shoe.SetFaceDown(faceDown))
                return false;
        } else {
            if (shoe.NextSlot() != card.Slot || !shoe.Deal(card.Rank).Accepted() ||
                shoe.Steps().back().Coup != card.Coup)
                return false;
        }
    }
    return true;
}

bool TJournal::Sync(const TShoe& shoe)
{
    if (!FOpen || FShoeId == 0)
        return Fail(QStringLiteral("no shoe to write to"));
    const std::vector<TJournalCard> rows = CardRows(shoe);
    size_t same = 0;
    while (same < rows.size() && same < FWrittenCards.size() && rows[same] == FWrittenCards[same])
        ++same;

    // The coups whose last card lies in the unchanged rows stand as written.
    int32_t coupsKept = 0;
    for (const TShoeCoup& coup : shoe.Coups()) {
        if (!coup.Complete || coupsKept >= FWrittenCoups)
            break;
        int32_t last = 0; // 1-based seq of the coup's last card
        for (const TJournalCard& row : rows)
            if (row.Coup == coup.Number)
                last = row.Seq;
        if (static_cast<size_t>(last) > same)
            break;
        ++coupsKept;
    }

    QSqlDatabase db = Database();
    if (!db.transaction())
        return Fail(db.lastError().text());
    QSqlQuery query(db);
    bool ok = true;
    if (same < FWrittenCards.size()) {
        query.prepare(QStringLiteral("DELETE FROM card WHERE shoe_id = ? AND seq > ?"));
        query.addBindValue(QVariant::fromValue(FShoeId));
        query.addBindValue(static_cast<int>(same));
        ok = ok && query.exec();
    }
    if (ok && coupsKept < FWrittenCoups) {
        query.prepare(QStringLiteral("DELETE FROM coup WHERE shoe_id = ? AND number > ?"));
        query.addBindValue(QVariant::fromValue(FShoeId));
        query.addBindValue(coupsKept);
        ok = query.exec();
    }
    if (ok && same < rows.size()) {
        query.prepare(QStringLiteral(
            "INSERT INTO card(shoe_id, seq, rank, burned, coup, slot) VALUES(?, ?, ?, ?, ?, ?)"));
        for (size_t i = same; ok && i < rows.size(); ++i) {
            const TJournalCard& row = rows[i];
            query.addBindValue(QVariant::fromValue(FShoeId));
            query.addBindValue(row.Seq);
            query.addBindValue(row.Rank == 0 ? QVariant() : QVariant(RankText(row.Rank)));
            query.addBindValue(row.Burned ? 1 : 0);
            query.addBindValue(row.Burned ? QVariant() : QVariant(row.Coup));
            const std::string_view slot = SlotName(row.Slot);
            query.addBindValue(slot.empty()
                                   ? QVariant()
                                   : QVariant(QString::fromLatin1(
                                         slot.data(), static_cast<qsizetype>(slot.size()))));
            ok = query.exec();
        }
    }
    int32_t coupsNow = coupsKept;
    if (ok) {
        query.prepare(QStringLiteral(
            "INSERT INTO coup(shoe_id, number, player_cards, banker_cards, player_total, "
            "banker_total, winner) VALUES(?, ?, ?, ?, ?, ?, ?)"));
        for (const TShoeCoup& coup : shoe.Coups()) {
            if (!ok || !coup.Complete)
                break;
            if (coup.Number <= coupsKept)
                continue;
            QStringList player;
            QStringList banker;
            for (const TSlot slot : {TSlot::Player1, TSlot::Player2, TSlot::Player3})
                if (coup.RankAt(slot) != 0)
                    player << RankText(coup.RankAt(slot));
            for (const TSlot slot : {TSlot::Banker1, TSlot::Banker2, TSlot::Banker3})
                if (coup.RankAt(slot) != 0)
                    banker << RankText(coup.RankAt(slot));
            const char winner = coup.Outcome.Winner();
            query.addBindValue(QVariant::fromValue(FShoeId));
            query.addBindValue(coup.Number);
            query.addBindValue(player.join(u' '));
            query.addBindValue(banker.join(u' '));
            query.addBindValue(coup.Outcome.PlayerTotal);
            query.addBindValue(coup.Outcome.BankerTotal);
            query.addBindValue(winner == 'B'   ? QStringLiteral("banker")
                               : winner == 'P' ? QStringLiteral("player")
                                               : QStringLiteral("tie"));
            ok = query.exec();
            coupsNow = coup.Number;
        }
    }
    if (!ok || !db.commit()) {
        const QString error =
            query.lastError().isValid() ? query.lastError().text() : db.lastError().text();
        db.rollback();
        return Fail(error);
    }
    FWrittenCards = rows;
    FWrittenCoups = coupsNow;
    return true;
}

std::optional<TRuleSet> RulesOfText(const QString& text, QString* error)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<size_t>(utf8.size()));
    TRuleSetOrError parsed = text.trimmed().startsWith(u'{')
                                 ? ParseRuleSet(view, "rules")
                                 : TRuleSetOrError{PresetRuleSet(view), "no such rule set"};
    if (!parsed.Rules && error)
        *error = QString::fromStdString(parsed.Error);
    return std::move(parsed.Rules);
}

std::optional<TShoe> LoadShoe(TJournal& journal, const TJournalShoe& row,
                              const TCompiledTally& tally)
{
    const std::optional<TRuleSet> rules = RulesOfText(row.Rules);
    if (!rules)
        return std::nullopt;
    TShoe shoe(row.Setup, *rules, tally);
    if (!TJournal::Replay(journal.Cards(row.Id), shoe))
        return std::nullopt;
    return shoe;
}
