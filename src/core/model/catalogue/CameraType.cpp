#include "core/model/catalogue/CameraType.h"

#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<CameraType> CameraType::fromJson(const Json& json) {
    auto type = std::make_unique<CameraType>();
    type->id = json::requiredInteger(json, "id");
    type->name = json::text(json, "name");
    type->type = json::text(json, "type");
    type->urlPatternSd = json::text(json, "url_pattern_sd");
    type->urlPatternHd = json::text(json, "url_pattern_hd");
    type->titleParam1 = json::text(json, "title_param_1");
    type->titleParam2 = json::text(json, "title_param_2");
    return type;
}

Json CameraType::toJson() const {
    return Json{{"id", id},
                {"name", name},
                {"type", type},
                {"url_pattern_sd", urlPatternSd},
                {"url_pattern_hd", urlPatternHd},
                {"title_param_1", titleParam1},
                {"title_param_2", titleParam2}};
}

} // namespace halvoro
