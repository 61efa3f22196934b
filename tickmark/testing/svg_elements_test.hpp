#pragma once
// Test helper: the elements of an SVG document as libxml2 parses it, in document order.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/backend/renderer.hpp"

namespace tickmark::testing {

struct SvgElement {
  std::string Name;
  std::map<std::string, std::string> Attrs;
  std::string Text;  // the element's text content

  // The attribute called name, or "" when the element has none.
  [[nodiscard]] std::string Attr(const std::string& name) const {
    const auto it = Attrs.find(name);
    return it == Attrs.end() ? "" : it->second;
  }
};

// Parses svg into its elements below the root (recursively). WellFormed is false, and Elements
// empty, when libxml2 rejects the document.
struct SvgElements {
  explicit SvgElements(const std::string& svg) {
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "chart.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc) return;
    WellFormed = true;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    RootName = reinterpret_cast<const char*>(root->name);
    for (const xmlAttr* a = root->properties; a != nullptr; a = a->next) {
      RootAttrs[reinterpret_cast<const char*>(a->name)] = Content(a->children);
    }
    Collect(root->children);
  }

  // The elements called name.
  [[nodiscard]] std::vector<SvgElement> Named(const std::string& name) const {
    std::vector<SvgElement> out;
    for (const auto& e : Elements) {
      if (e.Name == name) out.push_back(e);
    }
    return out;
  }
  // The text content of every text element.
  [[nodiscard]] std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& e : Named("text"))
      out.push_back(e.Text);
    return out;
  }
  // The first text element whose content is body, or null.
  [[nodiscard]] const SvgElement* TextElement(const std::string& body) const {
    for (const auto& e : Elements) {
      if (e.Name == "text" && e.Text == body) return &e;
    }
    return nullptr;
  }

  bool WellFormed = false;
  std::string RootName;
  std::map<std::string, std::string> RootAttrs;
  std::vector<SvgElement> Elements;

 private:
  static std::string Content(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
  }
  void Collect(const xmlNode* first) {
    for (const xmlNode* n = first; n != nullptr; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      SvgElement e{reinterpret_cast<const char*>(n->name), {}, Content(n)};
      for (const xmlAttr* a = n->properties; a != nullptr; a = a->next) {
        e.Attrs[reinterpret_cast<const char*>(a->name)] = Content(a->children);
      }
      Elements.push_back(std::move(e));
      Collect(n->children);
    }
  }
};

// The SVG document a chart record (Chart, BarChart, PieChart) writes.
template <class Chart>
std::string RenderSvg(const Chart& chart) {
  std::ostringstream out;
  chart.Render(SVG, out);
  return out.str();
}

}  // namespace tickmark::testing
