"""Fixtures shared by the package's tests: the repository, the command-line renderer, and
readers of PNG and SVG that tickmark did not write."""

import io
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("TICKMARK_SOURCE_DIR", pathlib.Path(__file__).parents[2]))


@pytest.fixture(scope="session")
def source_dir():
    return SOURCE


@pytest.fixture(scope="session")
def tickmark_render():
    """The tickmark-render command of the same build, for comparing bytes with the package's."""
    path = os.environ.get("TICKMARK_RENDER")
    if not path or not os.path.exists(path):
        pytest.skip("TICKMARK_RENDER names no tickmark-render (ctest sets it)")

    def run(description_path, *args):
        fmt = () if "--format" in args else ("--format", "png")
        return subprocess.run([path, str(description_path), "-o", "-", *fmt, *args], check=True,
                              capture_output=True).stdout

    return run


def decode_png(data):
    """The pixels of a PNG, decoded by Pillow and read to the end."""
    from PIL import Image

    image = Image.open(io.BytesIO(data))
    image.load()
    return image


def parse_svg(text):
    """The root of an SVG document parsed by the standard library's XML parser."""
    import xml.etree.ElementTree as ET

    return ET.fromstring(text)
