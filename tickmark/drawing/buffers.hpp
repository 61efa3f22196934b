#pragma once
// Working memory that renders keep per thread.
//
// A render on a thread keeps its largest working buffers (path points, rasteriser cells, the PNG
// encoder's window and tables; a few per kind, each at most 32 MiB) for the next render on the
// same thread, which then does not map that memory afresh. A thread's buffers are freed when it
// ends; a long-lived thread that has drawn a large chart and will not draw again soon can free them
// earlier:
//
//   chart.Render(tickmark::PNG, out);  // a million points
//   tickmark::ReleaseThreadBuffers();  // give the memory back now

namespace tickmark {

// Frees the working buffers the calling thread keeps between renders.
void ReleaseThreadBuffers() noexcept;

}  // namespace tickmark
