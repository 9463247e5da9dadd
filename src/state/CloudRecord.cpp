#include "state/CloudRecord.h"

#include <cmath>

namespace tl {

namespace {
bool FitsInt32(const Json& v) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
  int64_t x = v.get<int64_t>();
  return x >= INT32_MIN && x <= INT32_MAX;
}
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
  try {
    Json j = Json::parse(text);
    if (!j.is_object()) return false;
    if (j.contains("orthographicSize")) {
      const Json& v = j["orthographicSize"];
      if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
      r.orthographicSize = static_cast<float>(v.get<double>());
    }
    if (j.contains("fishcountLimit")) {
      const Json& v = j["fishcountLimit"];
      if (!FitsInt32(v)) return false;
      r.fishcountLimit = v.get<int>();
    }
    if (j.contains("fishCoin")) {
      const Json& v = j["fishCoin"];
      if (!v.is_number_integer() ||
          (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
        return false;
      r.fishCoin = v.get<int64_t>();
    }
    if (j.contains("FishLevelCount_List")) {
      const Json& v = j["FishLevelCount_List"];
      if (!v.is_array()) return false;
      std::vector<int> list;
      for (const Json& e : v) {
        if (!FitsInt32(e)) return false;
        list.push_back(e.get<int>());
      }
      r.FishLevelCount_List = std::move(list);
    }
  } catch (const Json::exception&) {
    return false;
  }
  return true;
}

}  // namespace tl
