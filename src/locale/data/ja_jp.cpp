// Word lists and formats of the ja_JP locale (Japanese, Japan).
#include <array>
#include <string_view>

#include "locale/locale.hpp"

namespace vantrel {
namespace {

// Given names in kanji or kana; kRomanizedFirstNames holds each one's reading at the same index,
// so index 7 "翔" reads "Sho".
constexpr auto kFirstNames = std::to_array<std::string_view>({
    "太郎", "一郎", "健太", "大輝", "翔太", "拓也", "大樹", "翔", "蓮", "湊",
    "陽翔", "悠真", "颯太", "蒼太", "樹", "大和", "陸", "悠斗", "優斗", "隼人",
    "直樹", "和也", "和哉", "達也", "雄太", "亮", "誠", "浩", "茂", "学",
    "剛", "健一", "修", "稔", "勇", "清", "秀樹", "正樹", "康介", "大介",
    "健二", "浩二", "誠一", "昭", "徹", "慎吾", "翼", "陽介", "拓海", "海斗",
    "花子", "陽菜", "陽奈", "結衣", "唯", "葵", "碧", "さくら", "美咲", "凛",
    "結菜", "芽依", "莉子", "紬", "澪", "杏", "美月", "彩", "愛", "舞",
    "楓", "真央", "七海", "遥", "明日香", "千尋", "菜々子", "由美", "直美", "真由美",
    "智子", "裕子", "優子", "恵子", "久美子", "京子", "洋子", "幸子", "和子", "美穂",
    "香織", "恵美", "明美", "律子", "典子", "純子", "由紀", "真理子", "孝子", "敏子",
});
// Also catches a dropped comma: "翔" "蓮" would concatenate into the single element "翔蓮", and the
// size would become 99.
static_assert(kFirstNames.size() == 100);

// Hepburn readings of the first names above, same order, long vowels written without marks. Names written
// with different characters but read alike share a reading, so the list has 92 distinct values.
constexpr auto kRomanizedFirstNames = std::to_array<std::string_view>({
    "Taro", "Ichiro", "Kenta", "Daiki", "Shota", "Takuya", "Daiki", "Sho", "Ren", "Minato",
    "Haruto", "Yuma", "Sota", "Sota", "Itsuki", "Yamato", "Riku", "Yuto", "Yuto", "Hayato",
    "Naoki", "Kazuya", "Kazuya", "Tatsuya", "Yuta", "Ryo", "Makoto", "Hiroshi", "Shigeru", "Manabu",
    "Tsuyoshi", "Kenichi", "Osamu", "Minoru", "Isamu", "Kiyoshi", "Hideki", "Masaki", "Kosuke", "Daisuke",
    "Kenji", "Koji", "Seiichi", "Akira", "Toru", "Shingo", "Tsubasa", "Yosuke", "Takumi", "Kaito",
    "Hanako", "Hina", "Hina", "Yui", "Yui", "Aoi", "Aoi", "Sakura", "Misaki", "Rin",
    "Yuna", "Mei", "Riko", "Tsumugi", "Mio", "An", "Mizuki", "Aya", "Ai", "Mai",
    "Kaede", "Mao", "Nanami", "Haruka", "Asuka", "Chihiro", "Nanako", "Yumi", "Naomi", "Mayumi",
    "Tomoko", "Yuko", "Yuko", "Keiko", "Kumiko", "Kyoko", "Yoko", "Sachiko", "Kazuko", "Miho",
    "Kaori", "Emi", "Akemi", "Ritsuko", "Noriko", "Junko", "Yuki", "Mariko", "Takako", "Toshiko",
});
// Because readings repeat ("Sota" at indices 12 and 13, for "颯太" and "蒼太"), a reading cannot be
// traced back to one name. Only the name-to-reading lookup by index is unambiguous. Both lists are
// pinned at 100, but the pairing itself is not checked.
static_assert(kRomanizedFirstNames.size() == 100);

// Most frequent first.
constexpr auto kLastNames = std::to_array<std::string_view>({
    "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
    "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "斎藤", "清水",
    "山崎", "森", "池田", "橋本", "阿部", "石川", "山下", "中島", "石井", "小川",
    "前田", "岡田", "長谷川", "藤田", "後藤", "近藤", "村上", "遠藤", "青木", "坂本",
    "斉藤", "福田", "太田", "西村", "藤井", "金子", "岡本", "藤原", "中野", "三浦",
    "原田", "中川", "松田", "竹内", "小野", "田村", "中山", "和田", "石田", "森田",
    "上田", "原", "内田", "柴田", "酒井", "宮崎", "横山", "高木", "安藤", "宮本",
    "大野", "小島", "谷口", "今井", "工藤", "高田", "増田", "丸山", "杉山", "村田",
    "大塚", "新井", "小山", "平野", "藤本", "河野", "上野", "野口", "武田", "松井",
    "千葉", "岩崎", "菅原", "木下", "久保", "佐野", "野村", "土屋", "永井",
});
// 99 entries, as in it_IT. "斎藤" at index 18 and "斉藤" at index 40 are separate entries written with
// different characters.
static_assert(kLastNames.size() == 99);

// Largest first.
constexpr auto kCities = std::to_array<std::string_view>({
    "東京", "横浜", "大阪", "名古屋", "札幌", "福岡", "川崎", "神戸", "京都", "さいたま",
    "広島", "仙台", "千葉", "北九州", "堺", "浜松", "新潟", "熊本", "相模原", "岡山",
    "静岡", "船橋", "鹿児島", "川口", "八王子", "姫路", "宇都宮", "東大阪", "松山", "松戸",
    "西宮", "市川", "倉敷", "大分", "金沢", "福山", "尼崎", "長崎", "町田", "豊田",
    "横須賀", "富山", "高松", "藤沢", "柏", "岐阜", "枚方", "一宮", "宮崎", "豊中",
});
// No entry carries a 市 ending, and "さいたま" is written in kana.
static_assert(kCities.size() == 50);

// The 47 prefectures in the order of their prefecture codes; the abbreviations below follow the same order.
constexpr auto kRegions = std::to_array<std::string_view>({
    "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県", "福島県", "茨城県", "栃木県", "群馬県",
    "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県", "石川県", "福井県", "山梨県", "長野県",
    "岐阜県", "静岡県", "愛知県", "三重県", "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県",
    "鳥取県", "島根県", "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県",
});
// An entry's index is its prefecture code minus one: "東京都" at index 12 has code 13. Entries keep
// their 都, 道, 府 or 県 ending, unlike kCities.
static_assert(kRegions.size() == 47);

// Parallel to kRegions: index 12 "東京都" pairs with "TKY" and index 46 "沖縄県" with "OKN". Reordering
// one list alone misaligns every later pair.
constexpr auto kRegionAbbrs = std::to_array<std::string_view>({
    "HKD", "AOM", "IWT", "MYG", "AKT", "YGT", "FKS", "IBR", "TCG", "GNM", "STM", "CHB", "TKY", "KNG",
    "NGT", "TYM", "ISK", "FKI", "YNS", "NGN", "GIF", "SZO", "AIC", "MIE", "SIG", "KYT", "OSK", "HYG",
    "NAR", "WKY", "TTR", "SMN", "OKY", "HRS", "YGC", "TKS", "KGW", "EHM", "KOC", "FKO", "SAG", "NGS",
    "KMM", "OIT", "MYZ", "KGS", "OKN",
});
// Matches the 47 of kRegions, so a prefecture added to only one list fails compilation.
static_assert(kRegionAbbrs.size() == 47);

// Joined to the suffix without a space.
constexpr auto kStreetNames = std::to_array<std::string_view>({
    "中央", "本町", "東", "西", "南", "北", "新町", "栄", "緑", "桜",
    "若葉", "旭", "幸", "春日", "大手", "元町", "港", "松原", "青葉", "曙",
    "日の出", "宮前", "朝日", "千代田", "銀座", "赤坂", "青山", "六本木", "渋谷", "新宿",
    "池袋", "上野", "浅草", "品川", "目黒", "世田谷", "吉祥寺", "三鷹", "国分寺", "立川",
    "府中", "調布", "小金井", "小平", "日野", "国立", "狛江", "清瀬", "東久留米", "昭島",
});
// Compass words, common block names and Tokyo district names; 50 names × 10 suffixes gives 500
// combinations.
static_assert(kStreetNames.size() == 50);

// Block markers (丁目, 番地, 号), area words (区, 町, 村) and road words (通り, 坂). None starts with a
// space, matching the empty separator in kAddressFormat.
constexpr auto kStreetSuffixes = std::to_array<std::string_view>({
    "丁目", "番地", "号", "区", "町", "村", "通り", "大通り", "小路", "坂",
});
static_assert(kStreetSuffixes.size() == 10);

// A one-element list, the same shape as shared::default_postal_code_format; the postal_code_format
// override below returns it.
constexpr auto kPostalCodeFormat = std::to_array<std::string_view>({"###-####"});
static_assert(kPostalCodeFormat.size() == 1);

// Mobile numbers (070, 080, 090) and the one-digit area codes of Tokyo and Osaka.
constexpr auto kPhoneFormat = std::to_array<std::string_view>({
    "+81 [789]0-####-####", "0[789]0-####-####", "+81 [36]-[1-9]###-####",
});
// International mobile, domestic mobile, and international fixed line for Tokyo or Osaka. The
// international forms drop the leading 0 that the domestic form keeps (0[789]0 against +81
// [789]0).
static_assert(kPhoneFormat.size() == 3);

// The postal mark, the postal code and one space, then region, city and street run together.
constexpr AddressFormat kAddressFormat{"〒{postal} {region}{city}{street}", "", false, false};

constexpr auto kCompanyPrefixes = std::to_array<std::string_view>({
    "佐藤", "鈴木", "田中", "山本", "渡辺", "伊藤", "中村", "小林", "加藤", "吉田",
    "日本", "東京", "大阪", "東洋", "太平洋", "富士", "桜", "大和", "昭和", "平成",
    "新日本", "第一", "グローバル", "インター", "テック",
});
// 25 prefixes × 15 suffixes gives 375 pairings.
static_assert(kCompanyPrefixes.size() == 25);

// Legal company forms (株式会社, 有限会社, 合同会社, 合名会社) first, then katakana loanwords.
constexpr auto kCompanySuffixes = std::to_array<std::string_view>({
    "株式会社", "有限会社", "合同会社", "合名会社", "グループ", "ホールディングス", "コーポレーション",
    "インダストリーズ", "テクノロジー", "システムズ", "ソリューションズ", "サービス", "エンタープライズ",
    "ジャパン", "インターナショナル",
});
static_assert(kCompanySuffixes.size() == 15);

// Katakana loanword titles and kanji titles mixed, each a complete title.
constexpr auto kJobTitles = std::to_array<std::string_view>({
    "ソフトウェアエンジニア", "プロジェクトマネージャー", "代表取締役", "取締役", "営業部長",
    "マーケティング部長", "財務アナリスト", "人事部長", "運営部長", "プロダクトマネージャー",
    "ITコンサルタント", "システム管理者", "品質管理者", "購買部長", "物流管理者",
    "カスタマーサポート", "チームリーダー", "部長", "エンジニア", "技術者",
});
static_assert(kJobTitles.size() == 20);

// Each entry is an attributive form ending in な, の, た or い, so it can stand directly before a noun
// from kCatchPhraseNouns, as in "革新的な" + "ソリューション".
constexpr auto kCatchPhraseAdjectives = std::to_array<std::string_view>({
    "革新的な", "ダイナミックな", "持続可能な", "統合された", "戦略的な", "最先端の", "効率的な", "柔軟な",
    "プロフェッショナルな", "高品質な", "信頼性の高い", "カスタマイズされた", "グローバルな", "先進的な",
    "顧客志向の",
});
static_assert(kCatchPhraseAdjectives.size() == 15);

constexpr auto kCatchPhraseNouns = std::to_array<std::string_view>({
    "ソリューション", "サービス", "製品", "システム", "コンセプト", "戦略", "テクノロジー", "イノベーション",
    "パートナーシップ", "品質", "コンサルティング", "専門知識", "経験", "能力", "パフォーマンス",
});
// 15 × 15 gives 225 adjective-noun pairs.
static_assert(kCatchPhraseNouns.size() == 15);

// Basic colours first.
constexpr auto kColorNames = std::to_array<std::string_view>({
    "赤", "青", "緑", "黄色", "白", "黒", "灰色", "茶色", "紫", "橙色",
    "桃色", "水色", "紺色", "金色", "銀色", "朱色", "藍色", "群青色", "空色", "若草色",
    "抹茶色", "萌黄色", "山吹色", "桜色", "紅色", "臙脂色", "小豆色", "鶯色", "藤色", "菫色",
    "牡丹色", "象牙色", "琥珀色", "栗色", "焦茶色", "鼠色", "カーキ", "ベージュ", "ターコイズ", "ラベンダー",
    "コーラル", "サーモンピンク", "ミントグリーン", "ワインレッド", "ネイビー", "ボルドー", "マゼンタ", "シアン",
    "スレート", "シャンパン",
});
// Traditional kanji colour names are followed by katakana loanwords, 50 in all.
static_assert(kColorNames.size() == 50);

// Some names embed Latin letters in Japanese text ("三菱UFJ銀行", "PayPay銀行"); each is one entry.
constexpr auto kBankNames = std::to_array<std::string_view>({
    "三菱UFJ銀行", "三井住友銀行", "みずほ銀行", "りそな銀行", "ゆうちょ銀行", "埼玉りそな銀行",
    "三井住友信託銀行", "三菱UFJ信託銀行", "SBI新生銀行", "あおぞら銀行", "横浜銀行", "千葉銀行",
    "福岡銀行", "静岡銀行", "楽天銀行", "住信SBIネット銀行", "PayPay銀行", "ソニー銀行",
    "GMOあおぞらネット銀行", "UI銀行",
});
static_assert(kBankNames.size() == 20);

// Same stateless pattern as ItITData, with one override more: postal_code_format.
class JaJPData final : public LocaleData {
public:
    StrList first_names() const override { return kFirstNames; }
    StrList last_names() const override { return kLastNames; }
    StrList cities() const override { return kCities; }
    StrList regions() const override { return kRegions; }
    StrList region_abbrs() const override { return kRegionAbbrs; }
    StrList street_names() const override { return kStreetNames; }
    StrList street_suffixes() const override { return kStreetSuffixes; }
    // Returns the single "###-####" pattern.
    StrList postal_code_format() const override { return kPostalCodeFormat; }
    // Always engaged, holding the template with the 〒 mark.
    std::optional<AddressFormat> address_format() const override { return kAddressFormat; }
    StrList phone_format() const override { return kPhoneFormat; }
    StrList company_prefixes() const override { return kCompanyPrefixes; }
    StrList company_suffixes() const override { return kCompanySuffixes; }
    StrList job_titles() const override { return kJobTitles; }
    StrList catch_phrase_adjectives() const override { return kCatchPhraseAdjectives; }
    StrList catch_phrase_nouns() const override { return kCatchPhraseNouns; }
    StrList color_names() const override { return kColorNames; }
    StrList bank_names() const override { return kBankNames; }
    // Index-aligned with first_names(), and contains repeated readings.
    StrList romanized_first_names() const override { return kRomanizedFirstNames; }
};

// Built at compile time like the it_IT instance, with no dynamic initialisation.
constexpr JaJPData instance{};

}  // namespace

// The only name from this file visible elsewhere; locale.cpp takes its address for the ja_JP slot.
const LocaleData& JA_JP_DATA = instance;

}  // namespace vantrel
