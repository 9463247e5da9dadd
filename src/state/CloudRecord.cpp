#include "state/CloudRecord.h"

#include <cmath>

namespace tl {

namespace {

// The record is two levels deep; anything nested deeper than this is refused
// before it is read further.
constexpr int kMaxDepth = 32;

// The view sizes the aquarium camera can take (the smallest and largest of
// the view-size panel).
constexpr float kMinViewSize = 2.3f, kMaxViewSize = 5.0f;

// Reads the record as a stream of events: nothing is kept but the four known
// values, so time and memory grow with the text's length and not with its
// keys, and nesting is checked before it is entered.
class RecordReader : public nlohmann::json_sax<Json> {
 public:
  explicit RecordReader(JsonDataClass& r) : r_(r) {}

  bool null() override { return Value(Kind::Other, 0, 0); }
  bool boolean(bool) override { return Value(Kind::Other, 0, 0); }
  bool number_integer(number_integer_t v) override { return Value(Kind::Int, v, 0); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<uint64_t>(INT64_MAX)) return Value(Kind::Other, 0, 0);
    return Value(Kind::Int, static_cast<int64_t>(v), 0);
  }
  bool number_float(number_float_t v, const string_t&) override { return Value(Kind::Float, 0, v); }
  bool string(string_t&) override { return Value(Kind::Other, 0, 0); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    if (depth_ == 0) return Open();
    if (!Value(Kind::Container, 0, 0)) return false;
    return Open();
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return false;  // the record is an object
    if (depth_ == 1 && field_ == Field::List) {
      list_.clear();
      inList_ = true;
      return Open();
    }
    if (!Value(Kind::Container, 0, 0)) return false;
    return Open();
  }
  bool end_array() override {
    if (depth_ == 2 && inList_) {
      inList_ = false;
      r_.FishLevelCount_List = std::move(list_);
    }
    return Close();
  }
  bool key(string_t& k) override {
    if (depth_ != 1) return true;
    if (k == "orthographicSize")
      field_ = Field::ViewSize;
    else if (k == "fishcountLimit")
      field_ = Field::Limit;
    else if (k == "fishCoin")
      field_ = Field::Coin;
    else if (k == "FishLevelCount_List")
      field_ = Field::List;
    else
      field_ = Field::Unknown;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  enum class Kind { Int, Float, Container, Other };
  enum class Field { Unknown, ViewSize, Limit, Coin, List };

  bool Open() { return ++depth_ <= kMaxDepth; }
  bool Close() {
    --depth_;
    return true;
  }

  // A value at the current place; false refuses the record.
  bool Value(Kind kind, int64_t i, double f) {
    if (depth_ == 0) return false;  // a bare value is no record
    if (inList_) {
      if (depth_ != 2) return true;  // never reached: containers are refused below
      if (kind != Kind::Int || i < 0 || i > kMaxCloudFish) return false;
      // Entries past the level count are never used; they are checked, not kept.
      if (list_.size() < static_cast<size_t>(kFishLevelCount)) list_.push_back(static_cast<int>(i));
      return true;
    }
    if (depth_ != 1 || field_ == Field::Unknown) return true;
    switch (field_) {
      case Field::ViewSize: {
        if (kind == Kind::Int) f = static_cast<double>(i);
        if ((kind != Kind::Int && kind != Kind::Float) || !std::isfinite(f)) return false;
        // Checked after the narrowing, on the value that will be kept: a
        // double beyond the float range would become infinity.
        if (std::fabs(f) > 1e30) return false;
        const float v = static_cast<float>(f);
        if (!(v >= kMinViewSize && v <= kMaxViewSize)) return false;
        r_.orthographicSize = v;
        return true;
      }
      case Field::Limit:
        if (kind != Kind::Int || i < 0 || i > kMaxCloudFish) return false;
        r_.fishcountLimit = static_cast<int>(i);
        return true;
      case Field::Coin:
        if (kind != Kind::Int || i < 0) return false;
        r_.fishCoin = i;
        return true;
      case Field::List:
        return false;  // the list must be an array
      case Field::Unknown:
        break;
    }
    return true;
  }

  JsonDataClass& r_;
  int depth_ = 0;
  Field field_ = Field::Unknown;
  bool inList_ = false;
  std::vector<int> list_;
};

}  // namespace

std::string CloudRecordToString(const JsonDataClass& r) {
  Json j;
  j["orthographicSize"] = FloatJson(r.orthographicSize);
  j["fishcountLimit"] = r.fishcountLimit;
  j["fishCoin"] = r.fishCoin;
  j["FishLevelCount_List"] = r.FishLevelCount_List;
  return j.dump();
}

bool ParseCloudRecord(const std::string& text, JsonDataClass& r) {
  if (text.empty()) return false;
  RecordReader reader(r);
  try {
    return Json::sax_parse(text, &reader);
  } catch (const Json::exception&) {
    return false;
  }
}

}  // namespace tl
