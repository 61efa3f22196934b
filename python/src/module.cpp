// The compiled half of the Python package: descriptions with numpy arrays in, PNG or SVG bytes
// out, through the command line's description reader. The GIL is released while a chart is read
// and rendered, so renders on several Python threads run at once.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data_arrays.hpp"
#include "description.hpp"
#include "read_error.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"

namespace py = pybind11;

namespace {

using tickmark::cli::DataArray;

// Where a failed render's fault lies: a place in the description, and for chart errors the
// series (and value) at fault.
struct Where {
  std::string path{};  // JSON path or CSV position; empty for chart errors
  std::optional<std::string> seriesName{};
  std::optional<int> seriesIndex{};
  std::optional<int> valueIndex{};
  std::optional<std::string> seriesError{};
  std::optional<int> panelIndex{};
};

// The array an object of the data dictionary stands for: a 1-dimensional buffer of float64 or
// float32, or a tuple (int64 buffer, nanoseconds per count) of times. Its buffer stays exported in
// held (so numpy refuses to resize it) until the render is over.
DataArray ToDataArray(const py::handle& object, std::vector<py::buffer_info>& held) {
  std::int64_t unitNanos = 0;
  py::handle values = object;
  if (py::isinstance<py::tuple>(object)) {
    const auto pair = py::reinterpret_borrow<py::tuple>(object);
    if (pair.size() != 2) throw py::type_error("a time array is a tuple (int64 array, unit)");
    values = pair[0];
    unitNanos = pair[1].cast<std::int64_t>();
    if (unitNanos <= 0) throw py::value_error("the unit of a time array must be positive");
  }
  DataArray array;
  if (!PyObject_CheckBuffer(values.ptr())) {
    array.typeName = py::str(py::type::handle_of(values).attr("__name__"));
    return array;
  }
  py::buffer_info& info = held.emplace_back(py::reinterpret_borrow<py::buffer>(values).request());
  const std::string& f = info.format;
  if (info.ndim != 1) {
    array.typeName = "a " + std::to_string(info.ndim) + "-dimensional array";
    return array;
  }
  array.data = static_cast<const std::byte*>(info.ptr);
  array.size = static_cast<std::size_t>(info.shape[0]);
  array.stride = info.strides[0];
  // numpy's own name of the type ("<U5", "complex128") where there is one.
  array.typeName = py::hasattr(values, "dtype") ? std::string(py::str(values.attr("dtype"))) : f;
  const auto is = [&](char c, std::size_t size) {
    return info.itemsize == static_cast<py::ssize_t>(size) && !f.empty() && f.back() == c &&
           (f.size() == 1 || (f.size() == 2 && (f[0] == '<' || f[0] == '=' || f[0] == '@')));
  };
  if (unitNanos > 0) {
    if (is('q', 8) || is('l', 8)) {
      array.type = DataArray::Type::Times;
      array.unitNanos = unitNanos;
      array.typeName = "datetime64";
    }
  } else if (is('d', 8)) {
    array.type = DataArray::Type::Float64;
    array.typeName = "float64";
  } else if (is('f', 4)) {
    array.type = DataArray::Type::Float32;
    array.typeName = "float32";
  }
  return array;
}

// Reads and renders a description; format is "png", "svg" or "svg-self-contained".
py::bytes Render(const std::string& description, const py::dict& data, const std::string& format,
                 const std::string& dataDir, const py::handle& errorType,
                 const py::handle& whereType) {
  tickmark::RendererProvider provider;
  if (format == "png") {
    provider = tickmark::PNG;
  } else if (format == "svg") {
    provider = tickmark::SVG;
  } else if (format == "svg-self-contained") {
    provider = tickmark::SelfContainedSVG;
  } else {
    throw py::value_error("unknown format \"" + format + "\"; expected png or svg");
  }
  std::vector<py::buffer_info> held;
  held.reserve(data.size());
  tickmark::cli::ReaderOptions options{.dataDir = dataDir.empty() ? std::filesystem::current_path()
                                                                  : std::filesystem::path(dataDir)};
  for (const auto& [name, value] : data) {
    options.data.emplace(py::cast<std::string>(name), ToDataArray(value, held));
  }
  std::string out;
  std::string message;
  std::optional<Where> where;
  {
    py::gil_scoped_release release;
    try {
      std::ostringstream stream;
      tickmark::cli::ReadDescription(description, std::move(options)).Render(provider, stream);
      out = std::move(stream).str();
    } catch (const tickmark::cli::ReadError& e) {
      message = e.what();
      where = Where{.path = e.location()};
    } catch (const tickmark::Error& e) {
      message = e.what();
      where.reset();
      if (const tickmark::ErrorLocation* at = e.Where()) {
        const auto index = [](int i) { return i < 0 ? std::nullopt : std::optional<int>(i); };
        where = Where{.seriesName = at->SeriesName,
                      .seriesIndex = index(at->SeriesIndex),
                      .valueIndex = index(at->ValueIndex),
                      .seriesError = at->SeriesError,
                      .panelIndex = index(at->PanelIndex)};
      }
      if (message.empty()) message = "render failed";
    }
  }
  if (!message.empty()) {
    py::object error = py::reinterpret_borrow<py::object>(errorType)(message);
    error.attr("where") =
        where ? py::reinterpret_borrow<py::object>(whereType)(
                    where->path.empty() ? py::none() : py::object(py::str(where->path)),
                    py::cast(where->seriesName), py::cast(where->seriesIndex),
                    py::cast(where->valueIndex), py::cast(where->seriesError),
                    py::cast(where->panelIndex))
              : py::none();
    PyErr_SetObject(errorType.ptr(), error.ptr());
    throw py::error_already_set();
  }
  return py::bytes(out);
}

}  // namespace

PYBIND11_MODULE(_tickmark, m) {
  m.doc() = "tickmark's renderer: chart descriptions and arrays in, PNG or SVG bytes out.";
  m.def("render", &Render, py::arg("description"), py::arg("data"), py::arg("format"),
        py::arg("data_dir"), py::arg("error_type"), py::arg("where_type"),
        "Reads a JSON chart description whose {\"Data\": name} values are the arrays of data, "
        "renders it and returns the bytes; raises error_type with a where_type location.");
  m.def("schema", &tickmark::cli::DescriptionSchema, "The JSON Schema of chart descriptions.");
}
