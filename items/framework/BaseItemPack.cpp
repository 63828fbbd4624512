// An item's archive record: what a live item writes (PackData, PackBasicData), the text forms
// of lists and child links, the reader that rebuilds a record (UnpackData) and the record of
// a new item (CreateBasicData).
//
// Number texts are formatted and parsed with std::to_chars / std::from_chars, which ignore
// the process locale. Indexes are written as exact integers; readers take any number form
// (integer, float, numeric text).
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"

namespace items {

namespace {

using AN = core::AttributeName;
using ST = core::ItemScriptTypeConst;
using Json = nlohmann::ordered_json;

// Carrier maps: items riding the elevator, the estate car and the cable car.
constexpr int32_t ELEVATOR_MAP_ID = 101;
constexpr int32_t ESTATE_CAR_MAP_ID = 102;
constexpr int32_t CABLE_CAR_MAP_ID = 103;

// ---- writing ----

// Record number forms shared with the other packers.
std::string Fixed(float value, int32_t decimals) { return scene::ItemArchiveData::FormatFixed(value, decimals); }
Json Number(float value) { return scene::ItemArchiveData::FloatNumber(value); }

// Writes the numbers with a comma between them and none at the ends: {3, 7, 12} gives "3,7,12". An
// empty list gives an empty text, which the list readers turn back into an empty list.
template <class T>
std::string JoinNumbers(const std::vector<T>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(list[i]);
  }
  return out;
}

// ---- reading ----

std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n";
  size_t begin = text.find_first_not_of(space);
  // A text made only of blanks has no first character to keep. Without this return, substr would
  // be given npos as its start and throw.
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(space);
  return text.substr(begin, end - begin + 1);
}

// The whole text as a number; none when anything is left over.
std::optional<double> ParseNumberText(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a leading minus but not a leading plus, so the plus is taken off first
  // and "+5" reads as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Blank text is not zero: it yields no value, so the field readers log it as bad instead of
  // silently taking 0.
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so the end
  // pointer has to be checked as well: "12abc" parses 12 but is refused. Texts such as "inf" and
  // "nan" do parse, which is why callers that store the number test std::isfinite.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// A whole text as an unsigned 64-bit integer (digits only).
std::optional<uint64_t> ParseUnsignedText(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The unsigned form of from_chars takes no minus sign, so "-1" fails here. "6.9" fails too,
  // because ".9" is left over, and a value past 64 bits fails through res.ec. ReadUInt gives such
  // texts a second try as a double.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Same rules as the unsigned form, but a leading minus is accepted.
std::optional<int64_t> ParseSignedText(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// A missing key, a null value and a record that is not an object all come back as nullptr, so
// readers treat them alike and use their default without a log line. The pointer refers into obj
// and is good only while obj is left unchanged.
const Json* Find(const Json& obj, const std::string& key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

// One record being read: its object and, for the repair lines, its index and kind.
struct RecordIn {
  // A reference, not a copy: the JSON object has to outlive this reader.
  const Json& obj;
  uint32_t index = 0;
  std::string kind;

  void Repair(const std::string& what) const { scene::ItemArchiveData::LogRepair(index, kind, what); }
};

// A value as it stands in the file, cut short for a log line.
std::string Shown(const Json& value) {
  constexpr size_t kMaxShown = 80;
  // The replace handler substitutes invalid UTF-8. The default handler would throw, and a damaged
  // text could then stop the load while it was only being logged.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() <= kMaxShown) return text;
  // The limit counts bytes, so it can fall inside a multi-byte character. The loop steps back over
  // continuation bytes (10xxxxxx) to a character's first byte: if a three-byte character fills
  // bytes 79 to 81, cut moves from 80 to 79 and the whole character is left out.
  size_t cut = kMaxShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

// Wrapping the text as a JSON string quotes and escapes it, so blanks and control characters show
// up in the log line.
std::string ShownText(std::string_view text) { return Shown(Json(std::string(text))); }

// The message says the value is read as 0, so a caller has to return 0 after calling this.
void LogBadValue(const RecordIn& in, const std::string& key, const Json& value, const char* expected) {
  in.Repair("键 " + key + " 的值 " + Shown(value) + " 不是" + expected + "，按 0 读取");
}

// An unsigned field ("0", "6", "69"): integers exactly, floats truncated, numeric text either
// way. A negative, too large or non-numeric value reads as 0 with a log line.
uint32_t ReadUInt(const RecordIn& in, const std::string& key, uint64_t max = std::numeric_limits<uint32_t>::max()) {
  const Json* v = Find(in.obj, key);
  if (!v) return 0;
  std::optional<double> asFloat;
  // This test must come before is_number_integer, which is also true for unsigned values. Read as
  // int64_t, a number above the signed range would turn negative.
  if (v->is_number_unsigned()) {
    uint64_t n = v->get<uint64_t>();
    // A number above max leaves asFloat empty and so drops through to the log line at the end.
    if (n <= max) return static_cast<uint32_t>(n);
  } else if (v->is_number_integer()) {
    int64_t n = v->get<int64_t>();
    if (n >= 0 && static_cast<uint64_t>(n) <= max) return static_cast<uint32_t>(n);
  } else if (v->is_number_float()) {
    asFloat = v->get<double>();
  } else if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    if (std::optional<uint64_t> n = ParseUnsignedText(text)) {
      // Integer text that parses but exceeds max is not retried as a double; only text that is no
      // plain integer, such as "6.9", takes the other branch.
      if (*n <= max) return static_cast<uint32_t>(*n);
    } else {
      asFloat = ParseNumberText(text);
    }
  }
  // The fraction is cut before the comparison, so with a max of 255 the value 255.7 is accepted as
  // 255 while 256.0 is refused. -0.5 is refused as negative although it would truncate to 0. The
  // tests must precede the cast, since converting an out-of-range double to an integer is
  // undefined.
  if (asFloat && std::isfinite(*asFloat) && *asFloat >= 0.0 && std::trunc(*asFloat) <= static_cast<double>(max)) {
    return static_cast<uint32_t>(std::trunc(*asFloat));
  }
  // A max of 255 is what colour channels and the layer pass, so the message names that range for
  // them.
  LogBadValue(in, key, *v, max == 255 ? "0 到 255 的整数" : "非负整数");
  return 0;
}

// A signed field: integers exactly, floats truncated, numeric text; anything else reads as
// 0 with a log line.
int32_t ReadInt(const RecordIn& in, const std::string& key) {
  const Json* v = Find(in.obj, key);
  if (!v) return 0;
  // The bounds are held as 64-bit values so that a wide number can be compared before it is
  // narrowed.
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  std::optional<double> asFloat;
  if (v->is_number_unsigned()) {
    uint64_t n = v->get<uint64_t>();
    // The upper bound is cast to unsigned so both sides have the same type; a lower bound is not
    // needed for an unsigned number.
    if (n <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(n);
  } else if (v->is_number_integer()) {
    int64_t n = v->get<int64_t>();
    if (n >= lo && n <= hi) return static_cast<int32_t>(n);
  } else if (v->is_number_float()) {
    asFloat = v->get<double>();
  } else if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    if (std::optional<int64_t> n = ParseSignedText(text)) {
      if (*n >= lo && *n <= hi) return static_cast<int32_t>(*n);
    } else {
      asFloat = ParseNumberText(text);
    }
  }
  if (asFloat && std::isfinite(*asFloat)) {
    // Truncation goes toward zero, so -2.9 reads as -2. The range is tested on the truncated
    // value, before the cast.
    double t = std::trunc(*asFloat);
    if (t >= static_cast<double>(lo) && t <= static_cast<double>(hi)) return static_cast<int32_t>(t);
  }
  LogBadValue(in, key, *v, "整数");
  return 0;
}

float ReadFloat(const RecordIn& in, const std::string& key) {
  const Json* v = Find(in.obj, key);
  if (!v) return 0.0f;
  std::optional<double> value;
  if (v->is_number()) {
    value = v->get<double>();
  } else if (v->is_string()) {
    value = ParseNumberText(v->get_ref<const std::string&>());
  }
  // The size is checked before narrowing, because a double such as 1e39 does not fit a float and
  // the conversion would be undefined. The finite test refuses "inf" and "nan" given as text.
  if (value && std::isfinite(*value) && std::fabs(*value) <= std::numeric_limits<float>::max()) {
    return static_cast<float>(*value);
  }
  LogBadValue(in, key, *v, "有限的数");
  return 0.0f;
}

// A position or offset: a finite number within reach of the maps.
float ReadPosition(const RecordIn& in, const std::string& key) {
  const float value = ReadFloat(in, key);
  // A value that ReadFloat already refused arrives here as 0 and passes, so it gets one log line,
  // not two.
  if (std::fabs(value) <= scene::ItemArchiveData::MAX_POSITION) return value;
  // Find can't return nullptr at this point: a missing key reads as 0, which has already returned
  // above.
  in.Repair("键 " + key + " 的位置 " + Shown(*Find(in.obj, key)) + " 远在地图之外，按 0 读取");
  return 0.0f;
}

// Any non-zero number counts as true. For text only "true", "True" and "1" do, after trimming;
// other texts read as false without a log line. Objects and arrays are false with one.
bool ReadBool(const RecordIn& in, const std::string& key) {
  const Json* v = Find(in.obj, key);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0.0;
  if (v->is_string()) {
    std::string_view text = Trim(v->get_ref<const std::string&>());
    return text == "true" || text == "True" || text == "1";
  }
  in.Repair("键 " + key + " 的值 " + Shown(*v) + " 不是真假值，按假读取");
  return false;
}

std::string ReadString(const RecordIn& in, const std::string& key) {
  const Json* v = Find(in.obj, key);
  if (!v) return {};
  // Numbers are not turned into text here, unlike in ReadListText; they are logged and read as
  // empty.
  if (v->is_string()) return v->get<std::string>();
  in.Repair("键 " + key + " 的值 " + Shown(*v) + " 不是文本，按空文本读取");
  return {};
}

// A list text; a bare number stands for a one-element list. Anything else is dropped.
std::string ReadListText(const RecordIn& in, const std::string& key) {
  const Json* v = Find(in.obj, key);
  if (!v) return {};
  if (v->is_string()) return v->get<std::string>();
  // The number is written out as text so the list parsers see their usual input: a bare 5 becomes
  // "5" and then the list {5}.
  if (v->is_number()) return v->dump();
  in.Repair("键 " + key + " 的值 " + Shown(*v) + " 不是列表文本，已丢弃");
  return {};
}

// Each channel is limited to 255, so the casts to a byte lose nothing. A bad channel becomes 0 by
// itself and the other two are kept. Alpha is not read from the record; it is set to 255.
engine::Color32 ReadColor(const RecordIn& in, const std::string& r, const std::string& g, const std::string& b) {
  return engine::Color32(static_cast<uint8_t>(ReadUInt(in, r, 255)), static_cast<uint8_t>(ReadUInt(in, g, 255)),
                         static_cast<uint8_t>(ReadUInt(in, b, 255)), 255);
}

// Returns at least one part, even for an empty text, and keeps empty parts: "1,,2" gives "1", ""
// and "2". Callers therefore test for an empty text first. The parts are views into the given
// text, which must stay alive while they are used.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// Stricter than ReadUInt: list elements must be whole integers, so "3.0" is refused here although
// a single field would accept it.
std::optional<uint32_t> ListUInt(std::string_view part) {
  std::optional<uint64_t> n = ParseUnsignedText(part);
  if (!n || *n > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(*n);
}

std::optional<int32_t> ListInt(std::string_view part) {
  std::optional<int64_t> n = ParseSignedText(part);
  if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*n);
}

// The throwing form, used by the public Unpack functions. The whole text is passed only so the
// error can show where the bad part stood.
uint32_t ParseListUInt(std::string_view part, std::string_view whole) {
  if (std::optional<uint32_t> n = ListUInt(part)) return *n;
  throw ArchiveParseError("\"" + std::string(part) + "\" in \"" + std::string(whole) + "\" is not an unsigned number");
}

int32_t ParseListInt(std::string_view part, std::string_view whole) {
  if (std::optional<int32_t> n = ListInt(part)) return *n;
  throw ArchiveParseError("\"" + std::string(part) + "\" in \"" + std::string(whole) + "\" is not an integer");
}

// The range checks below treat these two enumerators as the highest of their enums, with values
// running up from 0. An enumerator added after them would be refused on load until these constants
// are changed.
constexpr int32_t kLastAttachType = static_cast<int32_t>(BaseItem::AttachType::LieLeftPlace);
constexpr int32_t kLastDepthType = static_cast<int32_t>(DepthType::Back);

bool IsAttachType(int32_t value) { return value >= 0 && value <= kLastAttachType; }
bool IsDepthType(int32_t value) { return value >= 0 && value <= kLastDepthType; }

// A child list: a link that does not parse, or names no attach type, costs only itself.
std::vector<scene::ChildNodeData> ReadNodes(const RecordIn& in, const std::string& key) {
  std::vector<scene::ChildNodeData> out;
  const std::string text = ReadListText(in, key);
  // Split would turn an empty text into one empty link, which would be logged as broken although
  // the item simply has no children.
  if (text.empty()) return out;
  for (std::string_view link : Split(text, '|')) {
    std::vector<std::string_view> fields = Split(link, ',');
    // The field count is tested before indexing, so "12" and "1,2,3" become invalid links without
    // reading past the parts.
    std::optional<uint32_t> index = fields.size() == 2 ? ListUInt(fields[0]) : std::nullopt;
    std::optional<int32_t> attachType = fields.size() == 2 ? ListInt(fields[1]) : std::nullopt;
    // Links are judged one at a time: "12,0|x,1" keeps child 12 with attach type 0 and drops only
    // the second link.
    if (index && attachType && IsAttachType(*attachType)) {
      out.emplace_back(*index, *attachType);
    } else {
      in.Repair("键 " + key + " 的子物件连接 " + ShownText(link) + " 无效，已丢弃");
    }
  }
  return out;
}

// A number list: one that does not parse is dropped whole (its order carries meaning).
template <class T>
std::vector<T> ReadNumberList(const RecordIn& in, const std::string& key) {
  std::vector<T> out;
  const std::string text = ReadListText(in, key);
  if (text.empty()) return out;
  for (std::string_view part : Split(text, ',')) {
    std::optional<T> n;
    if constexpr (std::is_same_v<T, uint32_t>) {
      n = ListUInt(part);
    } else {
      n = ListInt(part);
    }
    if (!n) {
      in.Repair("键 " + key + " 的列表 " + ShownText(text) + " 无效，已丢弃");
      // The numbers parsed so far are discarded too. "1,x,3" gives an empty list, since {1, 3}
      // would move the 3 from third place to second.
      return {};
    }
    out.push_back(*n);
  }
  return out;
}

// Shared by characters, babies and the face lift machines, which keep the same five ids.
void ReadFaceIds(const RecordIn& in, scene::ItemArchiveData& data) {
  data.browId = ReadInt(in, AN::BROW_ID);
  data.eyeId = ReadInt(in, AN::EYE_ID);
  data.noseId = ReadInt(in, AN::NOSE_ID);
  data.mouthId = ReadInt(in, AN::MOUTH_ID);
  data.featureId = ReadInt(in, AN::FEATURE_ID);
}

engine::Color32 ReadHairColor(const RecordIn& in) {
  return ReadColor(in, AN::HAIR_COLOR_R, AN::HAIR_COLOR_G, AN::HAIR_COLOR_B);
}
engine::Color32 ReadBodyColor(const RecordIn& in) {
  return ReadColor(in, AN::BODY_COLOR_R, AN::BODY_COLOR_G, AN::BODY_COLOR_B);
}
engine::Color32 ReadColorKeys(const RecordIn& in) { return ReadColor(in, AN::COLOR_R, AN::COLOR_G, AN::COLOR_B); }

// The keys only some kinds keep, by script type.
void UnpackScriptData(const RecordIn& in, scene::ItemArchiveData& data, int32_t scriptType) {
  // Fields that a kind's case does not read keep the defaults of ItemArchiveData, and their keys
  // are passed over without a log line. A kind that starts saving one of these keys also needs it
  // read here, or the value is lost on reload.
  switch (scriptType) {
    case ST::CHARACTER:
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      data.headId = ReadInt(in, AN::HEAD_ID);
      data.hairId = ReadInt(in, AN::HAIR_ID);
      data.bodyId = ReadInt(in, AN::BODY_ID);
      data.topsId = ReadInt(in, AN::TOPS_ID);
      data.topsIconId = ReadInt(in, AN::TOPS_ICON_ID);
      data.pantsId = ReadInt(in, AN::PANTS_ID);
      data.shoesId = ReadInt(in, AN::SHOES_ID);
      ReadFaceIds(in, data);
      data.hairColor = ReadHairColor(in);
      data.bodyColor = ReadBodyColor(in);
      data.color = ReadColorKeys(in);
      // The map position goes through the bounded reader, so a value far outside the maps becomes
      // 0 and not a stray location.
      data.mapX = ReadPosition(in, AN::MAP_X);
      data.mapY = ReadPosition(in, AN::MAP_Y);
      break;
    case ST::BABY:
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      data.headId = ReadInt(in, AN::HEAD_ID);
      data.topsId = ReadInt(in, AN::TOPS_ID);
      data.bodyId = ReadInt(in, AN::BODY_ID);
      ReadFaceIds(in, data);
      data.bodyColor = ReadBodyColor(in);
      data.color = ReadColorKeys(in);
      break;
    case ST::PAINT_BOARD:
      // The pixel text is taken over as it stands; nothing is decoded or checked here.
      data.pixels = ReadString(in, AN::PIXELS);
      data.color = ReadColorKeys(in);
      break;
    case ST::SLIDING_DOOR:
      data.modelX = ReadPosition(in, AN::MODEL_X);
      break;
    case ST::CLOTHING:
      data.topsIconId = ReadInt(in, AN::TOPS_ICON_ID);
      break;
    case ST::CLOTHING_MACHINE:
    case ST::FAN:
    case ST::TREASURE_KEY_BOX:
    case ST::TELESCOPE:
    case ST::ISLAND_DOOR:
    case ST::ANIMAL_B:
    case ST::PROJECTOR:
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      break;
    case ST::WATER_PIPE:
    case ST::SCANNER:
    case ST::SCANNER_DISPLAYER:
    case ST::CURTAIN_B:
    case ST::HEIGHT_MACHINE:
    case ST::OPERATION_MACHINE:
      data.modelX = ReadPosition(in, AN::MODEL_X);
      data.modelY = ReadPosition(in, AN::MODEL_Y);
      break;
    case ST::TOUCH_MOVE:
      data.modelY = ReadPosition(in, AN::MODEL_Y);
      break;
    case ST::CAR:
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      data.intParam2 = ReadInt(in, AN::INT_PARAM_2);
      data.bodyColor = ReadBodyColor(in);
      data.color = ReadColorKeys(in);
      break;
    case ST::GASHAPON_MACHINE:
    case ST::TREASURE_KEY:
    case ST::QUEUING_MACHINE:
    case ST::ELEMENT_CREATOR:
    case ST::MASK_MAKER:
    case ST::COMPONENT_MASK:
      // One bad element empties the list, so these kinds must cope with an empty intList.
      data.intList = ReadNumberList<int32_t>(in, AN::INT_LIST);
      break;
    case ST::CUP:
    case ST::TEST_TUBE:
    case ST::FOOD_CUP:
      data.floatParam1 = ReadFloat(in, AN::FLOAT_PARAM_1);
      data.bodyColor = ReadBodyColor(in);
      break;
    case ST::FOOD:
      data.bodyColor = ReadBodyColor(in);
      break;
    case ST::FACE_LIFT_MACHINE:
    case ST::FACE_LIFT_MACHINE_B:
      ReadFaceIds(in, data);
      break;
    case ST::EYE_MACHINE_DISPLAYER:
      data.floatParam1 = ReadFloat(in, AN::FLOAT_PARAM_1);
      data.floatParam2 = ReadFloat(in, AN::FLOAT_PARAM_2);
      break;
    case ST::IMAGE_DATA:
      data.pixels = ReadString(in, AN::PIXELS);
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      data.intParam2 = ReadInt(in, AN::INT_PARAM_2);
      break;
    case ST::PUSH_PULL_CABINET:
    case ST::ROTATE_ITEM:
    case ST::CAMERA_E:
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      data.intParam2 = ReadInt(in, AN::INT_PARAM_2);
      break;
    case ST::ITEM_CREATOR_C:
      data.stringParam = ReadString(in, AN::STRING_PARAM);
      break;
    case ST::HAIR_MACHINE_B_A:
      data.hairColor = ReadHairColor(in);
      break;
    case ST::DRAG_HORIZONTAL_MOVE_B:
      data.intParam1 = ReadInt(in, AN::INT_PARAM_1);
      data.floatParam1 = ReadFloat(in, AN::FLOAT_PARAM_1);
      break;
    case ST::BEVERAGE:
    case ST::COLOURLESS_CUP:
    case ST::INFUSION_BAG:
    case ST::THERMOOMETER_B:
    case ST::VIDICON:
    case ST::COTTON_CANDY:
    case ST::DRAG_HORIZONTAL_MOVE:
    case ST::BEVERAGE_B:
      data.floatParam1 = ReadFloat(in, AN::FLOAT_PARAM_1);
      break;
    default:
      break;
  }
}

}  // namespace

// ---- writing ----

void BaseItem::PackData(nlohmann::ordered_json& obj) { PackBasicData(obj); }

void BaseItem::PackBasicData(nlohmann::ordered_json& obj) {
  // Without an archive record nothing is written, and obj stays as the caller passed it.
  if (!archiveData) return;
  const scene::ItemArchiveData& data = *archiveData;
  const scene::ItemData* kind = itemData();
  engine::Node* root = GetNode();
  // The live position is used only while the item's map is the one the scene shows. For an item on
  // another map the x and y stored in its record are written again.
  const bool onCurrentMap = data.mapId == scene::Scene::Instance().GetMapId();
  const engine::Vector3 live = GetPosition();

  obj[AN::INDEX] = data.index;
  obj[AN::MAP_ID] = data.mapId;
  obj[AN::ID] = kind ? kind->id : std::string();
  // A placed or seated item also saves its position relative to its parent. UnpackData reads these
  // keys back into resetPlace, placeX and placeY.
  if (attachType == AttachType::Place || attachType == AttachType::Sit) {
    engine::Vector3 local = GetLocalPosition();
    obj[AN::RESET_PLACE] = 1;
    obj[AN::PLACE_X] = Fixed(local.x, 5);
    obj[AN::PLACE_Y] = Fixed(local.y, 5);
  }
  obj[AN::LAYER] = data.layer;
  // Any facing but -1 shows as 1; it is written as it shows.
  obj[AN::DIR_X] = data.dirX < 0 ? -1 : 1;
  // Fixed produces text with a set number of decimals, not a JSON number; the field readers accept
  // numeric text, so the value comes back.
  obj[AN::X] = Fixed(onCurrentMap ? live.x : data.x, 5);
  // A whole bobbing cycle is 2π: reducing by π alone would flip the bob on reload.
  if (floatValue != 0.0f) obj[AN::FLOAT_VALUE] = Fixed(std::fmod(floatValue, 2.0f * engine::Mathf::PI), 2);
  // Zero values are left out to keep the record short, which loses nothing because a missing key
  // reads back as 0.
  if (floatY != 0.0f) obj[AN::FLOAT_Y] = Fixed(floatY, 2);
  if (floatRange != 0.0f) obj[AN::FLOAT_RANGE] = Fixed(floatRange, 2);
  if (waterHeight != 0.0f) obj[AN::WATER_HEIGHT] = Fixed(waterHeight, 5);
  // An item in water is saved at the water surface.
  bool hasFloatData = floatValue != 0.0f || floatY != 0.0f || floatRange != 0.0f || waterHeight != 0.0f;
  // With floating data, both the live and the stored y are ignored: at a waterHeight of -2.5 and a
  // live y of -2.1, Y is written as -2.5, so the momentary bob does not end up in the saved
  // height.
  obj[AN::Y] = Fixed(hasFloatData ? waterHeight : (onCurrentMap ? live.y : data.y), 5);
  // 0 stands for no creating parent, and it is also what a missing key reads as.
  if (data.createParentIndex != 0) obj[AN::CREATE_PARENT_INDEX] = data.createParentIndex;
  if (!data.createIndexs.empty()) obj[AN::CREATE_INDEXS] = PackUIntList(data.createIndexs);
  if (forceStand) obj[AN::FORCE_STAND] = true;
  if (saveChildNodesData && depthSystem) {
    // The empty checks keep empty lists out of the record, both when there are no links and when
    // PackNodeData returns no text for them.
    auto packNodes = [&obj](const std::string& key, const auto& list) {
      if (list.empty()) return;
      std::string text = PackNodeData(list);
      if (!text.empty()) obj[key] = text;
    };
    packNodes(AN::FRONT_NODES, depthSystem->frontNodes);
    packNodes(AN::AHEAD_NODES, depthSystem->aheadNodes);
    packNodes(AN::BEHIND_NODES, depthSystem->behindNodes);
    packNodes(AN::BACK_NODES, depthSystem->backNodes);
  }
  if (data.mapId == ELEVATOR_MAP_ID || data.mapId == ESTATE_CAR_MAP_ID || data.mapId == CABLE_CAR_MAP_ID) {
    const BaseItem* parent = parentItem.Get();
    // -1 stands for an item with no parent, or whose parent has no item data.
    int32_t parentType = (parent && parent->itemData()) ? parent->itemData()->scriptType : -1;
    // Only a parent that is an elevator or estate car gives a fresh local position. In the other
    // cases the localX and localY held in the record are written back, so a save does not lose
    // them.
    if (root && (parentType == ST::ELEVATOR || parentType == ST::ESTATE_CAR)) {
      engine::Vector3 local = root->GetLocalPosition();
      obj[AN::LOCAL_X] = Fixed(local.x, 5);
      obj[AN::LOCAL_Y] = Fixed(local.y, 5);
    } else {
      obj[AN::LOCAL_X] = Number(data.localX);
      obj[AN::LOCAL_Y] = Number(data.localY);
    }
  }
  // The three keys are written together or not at all, because the index is of no use without the
  // attach and depth types.
  if (putParentItemIndex != 0) {
    obj[AN::PUT_PARENT_ITEM_INDEX] = putParentItemIndex;
    obj[AN::PUT_PARENT_ITEM_ATTACH_TYPE] = putParentItemAttachType;
    obj[AN::PUT_PARENT_ITEM_DEPTH_TYPE] = putParentItemDepthType;
  }
}

std::string BaseItem::PackUIntList(const std::vector<uint32_t>& list) { return JoinNumbers(list); }

std::string BaseItem::PackIntList(const std::vector<int32_t>& list) { return JoinNumbers(list); }

// Elements are joined without escaping, so they must not contain a comma: {"a,b"} would come back
// from UnpackStringList as two elements. A list holding one empty text comes back as an empty
// list.
std::string BaseItem::PackStringList(const std::vector<std::string>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += list[i];
  }
  return out;
}

// ---- reading ----

std::vector<scene::ChildNodeData> BaseItem::UnpackNodeData(const std::string& nodeData) {
  // Unlike ReadNodes, which drops a bad link and goes on, this throws ArchiveParseError at the
  // first one and returns nothing. It checks the form of a link only and does not compare the
  // attach type with the enum's range.
  std::vector<scene::ChildNodeData> out;
  if (nodeData.empty()) return out;
  for (std::string_view link : Split(nodeData, '|')) {
    std::vector<std::string_view> fields = Split(link, ',');
    if (fields.size() != 2) {
      throw ArchiveParseError("child link \"" + std::string(link) + "\" in \"" + nodeData + "\" needs two fields");
    }
    out.emplace_back(ParseListUInt(fields[0], nodeData), ParseListInt(fields[1], nodeData));
  }
  return out;
}

std::vector<int32_t> BaseItem::UnpackIntList(const std::string& data) {
  std::vector<int32_t> out;
  // Needed because Split gives one empty part for an empty text, and ParseListInt would throw on
  // it.
  if (data.empty()) return out;
  for (std::string_view part : Split(data, ',')) out.push_back(ParseListInt(part, data));
  return out;
}

std::vector<std::string> BaseItem::UnpackStringList(const std::string& data) {
  std::vector<std::string> out;
  // Without this an empty text would become a list with one empty string.
  if (data.empty()) return out;
  for (std::string_view part : Split(data, ',')) out.emplace_back(part);
  return out;
}

std::shared_ptr<scene::ItemArchiveData> BaseItem::UnpackData(const nlohmann::ordered_json& obj,
                                                             std::shared_ptr<scene::ItemData> itemData) {
  auto data = std::make_shared<scene::ItemArchiveData>();
  data->itemData = itemData;
  // The index starts at 0 because it is itself read through this object. Once it is known it is
  // filled in, so later repair lines name the right record; a bad index is logged under 0.
  RecordIn in{obj, 0, itemData ? itemData->id : std::string()};
  data->index = ReadUInt(in, AN::INDEX);
  in.index = data->index;
  data->mapId = ReadInt(in, AN::MAP_ID);
  data->x = ReadPosition(in, AN::X);
  data->y = ReadPosition(in, AN::Y);
  if (const Json* reset = Find(obj, AN::RESET_PLACE)) {
    std::optional<double> n;
    if (reset->is_number()) n = reset->get<double>();
    if (reset->is_string()) n = ParseNumberText(reset->get_ref<const std::string&>());
    // Only the number 1 sets the flag, given as a number or as text such as "1" or "1.0". Another
    // value, including the boolean true, clears it without a log line.
    data->resetPlace = n && *n == 1.0;
  }
  // Kept apart from placeX because 0 is a valid position: the flag tells a stored 0 from a missing
  // key, which also reads as 0.
  data->hasPlacePosition = Find(obj, AN::PLACE_X) != nullptr;
  data->placeX = ReadPosition(in, AN::PLACE_X);
  data->placeY = ReadPosition(in, AN::PLACE_Y);
  // A value outside 0 to 255 is already 0 after this read. The check that follows handles numbers
  // that fit but name none of the three layers.
  data->layer = static_cast<int32_t>(ReadUInt(in, AN::LAYER, 255));
  if (data->layer != core::GameConst::LAYER_SCENE && data->layer != core::GameConst::LAYER_DIST &&
      data->layer != core::GameConst::LAYER_STORAGE_BOX) {
    in.Repair("层 " + std::to_string(data->layer) + " 无效，改为 0");
    data->layer = core::GameConst::LAYER_SCENE;
  }
  data->dirX = ReadInt(in, AN::DIR_X);
  // A missing key reads as 0 and so ends up here too: it becomes 1, with a repair line. -3 becomes
  // -1, and 5 becomes 1.
  if (data->dirX != 1 && data->dirX != -1) {
    // The facing the item showed: anything below 0 faces back.
    const int32_t facing = data->dirX < 0 ? -1 : 1;
    in.Repair("朝向 " + std::to_string(data->dirX) + " 无效，改为 " + std::to_string(facing));
    data->dirX = facing;
  }
  data->createParentIndex = ReadUInt(in, AN::CREATE_PARENT_INDEX);
  // The only float field here without the position limit, as it is a phase within the bobbing
  // cycle and not a distance on the map.
  data->floatValue = ReadFloat(in, AN::FLOAT_VALUE);
  data->floatY = ReadPosition(in, AN::FLOAT_Y);
  data->floatRange = ReadPosition(in, AN::FLOAT_RANGE);
  data->waterHeight = ReadPosition(in, AN::WATER_HEIGHT);
  data->state = ReadInt(in, AN::STATE);
  data->createIndexs = ReadNumberList<uint32_t>(in, AN::CREATE_INDEXS);
  data->forceStand = ReadBool(in, AN::FORCE_STAND);
  data->frontNodes = ReadNodes(in, AN::FRONT_NODES);
  data->aheadNodes = ReadNodes(in, AN::AHEAD_NODES);
  data->behindNodes = ReadNodes(in, AN::BEHIND_NODES);
  data->backNodes = ReadNodes(in, AN::BACK_NODES);
  data->localX = ReadPosition(in, AN::LOCAL_X);
  data->localY = ReadPosition(in, AN::LOCAL_Y);
  data->putParentItemIndex = ReadUInt(in, AN::PUT_PARENT_ITEM_INDEX);
  data->putParentItemAttachType = ReadInt(in, AN::PUT_PARENT_ITEM_ATTACH_TYPE);
  data->putParentItemDepthType = ReadInt(in, AN::PUT_PARENT_ITEM_DEPTH_TYPE);
  // Missing keys read as 0, which is valid for both types, so an item that was not attached passes
  // without a log line. If either type is out of range all three fields are cleared, because an
  // index with an unusable attachment could not be restored.
  if (!IsAttachType(data->putParentItemAttachType) || !IsDepthType(data->putParentItemDepthType)) {
    in.Repair("放回人物 " + std::to_string(data->putParentItemIndex) + " 的连接方式 " +
              std::to_string(data->putParentItemAttachType) + "/" + std::to_string(data->putParentItemDepthType) +
              " 无效，已丢弃");
    data->putParentItemIndex = 0;
    data->putParentItemAttachType = 0;
    data->putParentItemDepthType = 0;
  }
  // The script type comes from the item data, so without it only the common fields are filled and
  // the kind's own keys are not read.
  if (itemData) UnpackScriptData(in, *data, itemData->scriptType);
  return data;
}

// ---- a new item ----

std::shared_ptr<scene::ItemArchiveData> BaseItem::CreateBasicData(std::shared_ptr<scene::ItemData> itemData,
                                                                  int32_t layer, float x, float y,
                                                                  bool /*needNodes*/) {
  auto data = std::make_shared<scene::ItemArchiveData>();
  data->index = 0;
  data->x = x;
  data->y = y;
  data->layer = layer;
  data->itemData = itemData;
  // Without item data the record holds just the position, layer and index 0; the rest keeps its
  // defaults.
  if (!itemData) return data;
  const scene::ItemData& kind = *itemData;
  data->dirX = kind.dirX;
  data->forceStand = kind.forceStand;
  data->state = kind.state;
  // Float type 2 rests at a fixed water height.
  if (kind.floatType == 2) {
    // All three heights start at the same level, so the item begins at rest on the water. The y
    // passed by the caller is kept in data->y.
    data->waterHeight = kind.floatWaterHeight;
    data->floatY = kind.floatWaterHeight;
    data->waterY = kind.floatWaterHeight;
  }
  auto copyFaceIds = [&] {
    data->browId = kind.browId;
    data->eyeId = kind.eyeId;
    data->noseId = kind.noseId;
    data->mouthId = kind.mouthId;
    data->featureId = kind.featureId;
  };
  auto firstParamAsFloat = [&] {
    // A kind without parameters keeps the default floatParam1, and that is not logged as an error.
    if (kind.parmsVal.empty()) return;
    std::optional<double> v = ParseNumberText(kind.parmsVal.front());
    // Only the first parameter is used, and it must be a number as a whole: "0.5" is taken, while
    // "0.5x" or "nan" is logged and leaves the default in place.
    if (v && std::isfinite(*v)) {
      data->floatParam1 = static_cast<float>(*v);
    } else {
      core::Trace::LogError("物件" + kind.id + " 的参数 " + kind.parmsVal.front() + " 不是数");
    }
  };
  switch (kind.scriptType) {
    case ST::CHARACTER:
      data->headId = kind.headId;
      data->hairId = kind.hairId;
      data->bodyId = kind.bodyId;
      data->topsId = kind.topsId;
      data->topsIconId = kind.topsIconId;
      data->pantsId = kind.pantsId;
      data->shoesId = kind.shoesId;
      copyFaceIds();
      data->hairColor = kind.hairColor;
      data->bodyColor = kind.bodyColor;
      // A new character's map position starts at the point where it is created.
      data->mapX = x;
      data->mapY = y;
      break;
    case ST::BABY:
      data->headId = kind.headId;
      data->bodyId = kind.bodyId;
      data->topsId = kind.topsId;
      copyFaceIds();
      data->bodyColor = kind.bodyColor;
      break;
    case ST::PAINT_BOARD:
      data->color = kind.color;
      break;
    case ST::CLOTHING:
      data->topsIconId = kind.topsIconId;
      break;
    case ST::PUSH_PULL_CABINET:
      data->intParam1 = 0;
      data->intParam2 = 1;
      break;
    case ST::CAR:
      data->bodyColor = kind.bodyColor;
      data->color = kind.color;
      // Both parameters start from the one tyre id of the kind, but they are saved and loaded as
      // separate values.
      data->intParam1 = kind.tyreId;
      data->intParam2 = kind.tyreId;
      break;
    case ST::CUP:
    case ST::TEST_TUBE:
      data->bodyColor = kind.bodyColor;
      firstParamAsFloat();
      break;
    case ST::COLOURLESS_CUP:
      firstParamAsFloat();
      break;
    case ST::FACE_LIFT_MACHINE:
    case ST::FACE_LIFT_MACHINE_B:
      // These machines start from fixed face ids and not from the kind's own, unlike characters
      // and babies.
      data->featureId = 6;
      data->browId = 4;
      data->eyeId = 2;
      data->noseId = 3;
      data->mouthId = 8;
      break;
    case ST::HAIR_MACHINE_B_A:
      data->hairColor = kind.hairColor;
      break;
    default:
      break;
  }
  return data;
}

}  // namespace items
