// The peer of tickmark-serve's load test: the default 1,000-point line chart rendered by ECharts'
// server-side SVG renderer in a small Node HTTP server. Every request renders afresh, as a chart
// service does. Usage: node echarts_server.js PORT
const http = require("http");
const echarts = require("echarts");

// The random walk of bench/default_chart.hpp: the same generator, so the same values.
const points = [];
let state = 1;
let v = 100;
for (let i = 0; i < 1000; i++) {
  state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
  v += (state >>> 8) / 8388608 - 1;
  points.push([i, v]);
}

function render() {
  const chart = echarts.init(null, null, {renderer: "svg", ssr: true, width: 1024, height: 400});
  chart.setOption({
    animation: false,
    xAxis: {type: "value"},
    yAxis: {type: "value"},
    series: [{type: "line", data: points, showSymbol: false}],
  });
  const svg = chart.renderToSVGString();
  chart.dispose();
  return svg;
}

http.createServer((req, res) => {
  req.resume();
  req.on("end", () => {
    const svg = render();
    res.writeHead(200, {"Content-Type": "image/svg+xml"});
    res.end(svg);
  });
}).listen(Number(process.argv[2]), "127.0.0.1", () => console.error("listening"));
