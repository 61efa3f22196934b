"""Builds the compiled module with the repository's CMake build; pyproject.toml has the rest.

    python3 -m venv --system-site-packages venv
    venv/bin/pip install --no-build-isolation ./python
"""

import os
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class CMakeBuild(build_ext):
    """Configures the repository for the interpreter running pip and builds only _tickmark."""

    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        jobs = os.environ.get("JOBS", "4")
        subprocess.check_call([
            "cmake", "-S", REPOSITORY, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
            "-DTICKMARK_TESTS=OFF", "-DTICKMARK_EXAMPLES=OFF", "-DTICKMARK_PYTHON=ON",
            f"-DPython3_EXECUTABLE={sys.executable}",
        ])
        subprocess.check_call(["cmake", "--build", build, "--target", "_tickmark", "-j", jobs])
        package = os.path.join(build, "python", "tickmark")
        built = [f for f in os.listdir(package) if f.startswith("_tickmark") and f.endswith(".so")]
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(package, built[0]), target)


setup(ext_modules=[Extension("tickmark._tickmark", sources=[])], cmdclass={"build_ext": CMakeBuild})
