#include "server/store/accounts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sodium.h>
#include <utf8cpp/utf8.h>
#include <utf8proc.h>

namespace server {
namespace {

/// Enough for one of the cheaper characters.
constexpr Earnings kWelcomeGift{.gold = 300, .gems = 10};

using Secret = std::array<unsigned char, 32>;

std::string Hex(const Secret& bytes) {
    std::array<char, 2 * sizeof(Secret) + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

std::string NewToken() {
    Secret token;
    randombytes_buf(token.data(), token.size());
    return Hex(token);
}

/// Tokens are random, so a fast hash without salt is enough.
std::string HashOf(const std::string& token) {
    Secret hash;
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return Hex(hash);
}

/// A character's bit in the `characters` column.
std::int64_t BitOf(int type) {
    return std::int64_t{1} << type;
}

std::int64_t Integer(const Database::Value& value) {
    return std::get<std::int64_t>(value);
}

enum class CharKind { Draws, DrawsNothing, Joiner, Selector, Refused };

/// Looks, in a name of nothing else, like white space.
constexpr char32_t kBrailleBlank = 0x2800;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

const utf8proc_property_t& PropertyOf(char32_t code) {
    return *utf8proc_get_property(static_cast<utf8proc_int32_t>(code));
}

bool IsVariationSelector(char32_t code) {
    return (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF) ||
           (code >= 0x180B && code <= 0x180D) || code == 0x180F;
}

/// What a code point adds to a name, by its properties in the Unicode tables. Joiners and variation selectors
/// show as nothing alone and are judged by what they stand between. Refused: the rest of what Unicode says to
/// show as nothing (fillers, tags), controls and format characters, which would hide or turn the text after
/// a name, line breaks, and what no two fonts draw alike (private use, noncharacters, the unassigned). White
/// space and marks may go with what draws.
CharKind Kind(char32_t code) {
    if (code == kZeroWidthJoiner || code == kZeroWidthNonJoiner) return CharKind::Joiner;
    if (IsVariationSelector(code)) return CharKind::Selector;
    const utf8proc_property_t& property = PropertyOf(code);
    if (property.ignorable) return CharKind::Refused;
    switch (property.category) {
        case UTF8PROC_CATEGORY_CN:
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP: return CharKind::Refused;
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME: return CharKind::DrawsNothing;
        default: return code == kBrailleBlank ? CharKind::DrawsNothing : CharKind::Draws;
    }
}

/// A letter of a script whose letters join their neighbours, as Arabic's do: a non-joiner between two of them
/// keeps them apart, where between other letters it would only hide.
bool IsJoiningLetter(char32_t code) {
    constexpr std::pair<char32_t, char32_t> kJoiningScripts[] = {
        {0x0600, 0x077F},    // Arabic, Syriac and Arabic's supplement
        {0x07C0, 0x07FF},    // N'Ko
        {0x0840, 0x08FF},    // Mandaic, and Syriac's and Arabic's further letters
        {0x1800, 0x18AF},    // Mongolian
        {0xA840, 0xA87F},    // Phags-pa
        {0xFB50, 0xFDFF},    // Arabic presentation forms
        {0xFE70, 0xFEFF},    // and their second block
        {0x10AC0, 0x10AFF},  // Manichaean
        {0x10B80, 0x10BAF},  // Psalter Pahlavi
        {0x10D00, 0x10D3F},  // Hanifi Rohingya
        {0x10F30, 0x10FDF},  // Sogdian, Old Uyghur, Chorasmian
        {0x1E900, 0x1E95F},  // Adlam
    };
    const auto category = PropertyOf(code).category;
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO &&
           std::any_of(std::begin(kJoiningScripts), std::end(kJoiningScripts),
                       [code](const auto& range) { return code >= range.first && code <= range.second; });
}

bool IsPictographic(char32_t code) {
    return PropertyOf(code).boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

/// Takes the vowel from the consonant before it; a joiner after it asks for the consonant's half form.
bool IsVirama(char32_t code) {
    return PropertyOf(code).combining_class == 9;
}

/// Reads a name one code point at a time. A joiner or variation selector belongs to the character that draws
/// before it, where Unicode's identifiers and emoji sequences use one:
/// - a selector right after what it picks a look for: ❤️, 1️⃣, an ideograph's variant;
/// - a joiner or non-joiner after a virama: Devanagari and Sinhala conjuncts;
/// - a non-joiner between letters of a script that joins them: Persian;
/// - a joiner between pictographs: 👨‍👩‍👧, 🏳️‍🌈.
/// Anywhere else, as at the start, after white space, twice in a row or at the end, it would hide in a name
/// or join nothing.
class NameReader {
public:
    bool Take(char32_t code) {
        const CharKind kind = Kind(code);
        if (joined && !Completes(code, kind)) return false;
        joined.reset();
        switch (kind) {
            case CharKind::Refused: return false;
            case CharKind::Selector:
                if (previousKind != CharKind::Draws) return false;
                break;
            case CharKind::Joiner:
                joined = JoinerAfter(code);
                if (!joined) return false;
                break;
            case CharKind::DrawsNothing:
                if (PropertyOf(code).category == UTF8PROC_CATEGORY_ZS || code == kBrailleBlank) base = 0;
                break;
            case CharKind::Draws:
                drawn = true;
                // An emoji modifier (🏽) goes with the pictograph before it.
                if (PropertyOf(code).boundclass != UTF8PROC_BOUNDCLASS_EXTEND) base = code;
                break;
        }
        previous = code;
        previousKind = kind;
        return true;
    }

    /// Whether what was taken is a whole name that draws.
    bool Complete() const { return drawn && !joined; }

private:
    enum class Next { Letter, Pictograph, Drawn };

    std::optional<Next> JoinerAfter(char32_t joiner) const {
        if (base == 0) return std::nullopt;
        if (IsVirama(previous)) return Next::Drawn;
        if (joiner == kZeroWidthNonJoiner && IsJoiningLetter(base)) return Next::Letter;
        if (joiner == kZeroWidthJoiner && IsPictographic(base)) return Next::Pictograph;
        return std::nullopt;
    }

    bool Completes(char32_t code, CharKind kind) const {
        if (kind != CharKind::Draws) return false;
        switch (*joined) {
            case Next::Letter: return IsJoiningLetter(code);
            case Next::Pictograph: return IsPictographic(code);
            case Next::Drawn: return true;
        }
        return false;
    }

    /// The character that draws and that what follows belongs to; none at the start and after white space.
    char32_t base = 0;
    char32_t previous = 0;
    CharKind previousKind = CharKind::Refused;
    /// What the character after a joiner must be.
    std::optional<Next> joined;
    bool drawn = false;
};

const std::vector<std::string> kColumns{"id", "token_hash", "name", "gold", "gems", "rank", "characters"};

/// A file that another program keeps is left as it is: writing our table into it, or failing each
/// registration against its own, would spoil it or the server.
void RequireOwnTables(Database& database) {
    std::vector<std::string> tables;
    for (const auto& row : database.Run("SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite%'"))
        tables.push_back(std::get<std::string>(row[0]));
    if (tables.empty()) return;
    std::vector<std::string> columns;
    for (const auto& row : database.Run("SELECT name FROM pragma_table_info('accounts')"))
        columns.push_back(std::get<std::string>(row[0]));
    if (tables == std::vector<std::string>{"accounts"} && columns == kColumns) return;
    throw DatabaseError(fmt::format("{}: holds tables that are not the server's ({}); it was left unchanged",
                                    database.Path(), fmt::join(tables, ", ")));
}

}  // namespace

Accounts::Accounts(const std::string& path) : database(path) {
    if (sodium_init() < 0) throw std::runtime_error("no source of random login tokens");
    RequireOwnTables(database);
    // A commit then outlives the process without making every running match wait for the disk.
    database.Run("PRAGMA journal_mode = WAL");
    database.Run("PRAGMA synchronous = NORMAL");
    database.Run(R"(CREATE TABLE IF NOT EXISTS accounts (
                        id INTEGER PRIMARY KEY,
                        token_hash TEXT NOT NULL UNIQUE,
                        name TEXT NOT NULL,
                        gold INTEGER NOT NULL,
                        gems INTEGER NOT NULL,
                        rank INTEGER NOT NULL DEFAULT 0,
                        characters INTEGER NOT NULL
                    ) STRICT)");
}

std::optional<std::string> Accounts::Register(const std::string& name) {
    if (!IsValidName(name)) return std::nullopt;
    std::string token = NewToken();
    database.Run(
        "INSERT INTO accounts (token_hash, name, gold, gems, characters) VALUES (?1, ?2, ?3, ?4, ?5)",
        {HashOf(token), name, kWelcomeGift.gold, kWelcomeGift.gems, BitOf(protoPB::RTHuman)});
    return token;
}

std::optional<AccountId> Accounts::FindByToken(const std::string& token) {
    const auto rows = database.Run("SELECT id FROM accounts WHERE token_hash = ?1", {HashOf(token)});
    if (rows.empty()) return std::nullopt;
    return Integer(rows[0][0]);
}

protoPB::RoleData Accounts::Load(AccountId account) {
    const auto rows =
        database.Run("SELECT name, gold, gems, rank, characters FROM accounts WHERE id = ?1", {account});
    if (rows.empty()) throw DatabaseError("account " + std::to_string(account) + " is gone");
    const Database::Row& row = rows[0];

    protoPB::RoleData profile;
    profile.set_playername(std::get<std::string>(row[0]));
    profile.set_gold(static_cast<int>(Integer(row[1])));
    profile.set_gem(static_cast<int>(Integer(row[2])));
    profile.set_rank(static_cast<int>(Integer(row[3])));
    for (int type = protoPB::ERoleType_MIN; type <= protoPB::ERoleType_MAX; ++type) {
        if (Integer(row[4]) & BitOf(type)) profile.mutable_roletypes()->push_back(static_cast<char>(type));
    }
    return profile;
}

bool Accounts::Unlock(AccountId account, const protoPB::PawnCfgData& pawn, bool withGems) {
    // A character without a gold price is sold for gems only, not given away.
    if (!withGems && pawn.goldprice() <= 0) return false;
    const auto bought = database.Run(
        R"(UPDATE accounts SET gold = gold - ?2, gems = gems - ?3, characters = characters | ?4
           WHERE id = ?1 AND gold >= ?2 AND gems >= ?3 AND characters & ?4 = 0 RETURNING id)",
        {account, withGems ? 0 : pawn.goldprice(), withGems ? pawn.price() : 0, BitOf(pawn.roletype())});
    return !bought.empty();
}

void Accounts::Credit(AccountId account, const Earnings& earnings) {
    database.Run(
        R"(UPDATE accounts SET gold = min(gold + ?2, ?5), gems = min(gems + ?3, ?5), rank = min(rank + ?4, ?5)
           WHERE id = ?1)",
        {account, earnings.gold, earnings.gems, earnings.rank, std::numeric_limits<std::int32_t>::max()});
}

bool IsValidName(const std::string& name) {
    if (!utf8::is_valid(name)) return false;
    NameReader reader;
    for (auto at = name.begin(); at != name.end();) {
        if (!reader.Take(utf8::next(at, name.end()))) return false;
    }
    const std::size_t length = utf8::utf8to16(name).size();
    return reader.Complete() && length >= 2 && length <= 8;
}

bool Owns(const protoPB::RoleData& profile, protoPB::ERoleType type) {
    return protoPB::ERoleType_IsValid(type) &&
           profile.roletypes().find(static_cast<char>(type)) != std::string::npos;
}

}  // namespace server
